// Telling the completion pass's work from the service text's code points.
// The pass fills free cells with code points of value 180 around slow-downs
// (and lowers a code point it finds in its way to 180); a recompiled text gets
// them again, so the text must not carry them.
#pragma once

#include <vector>

#include "model/modello.h"

// The cells as they stood before the pass, as far as the pass can tell: the
// code points of value 180 that the pass itself places are taken out (left
// free), every other code point stays and is the text's. Found by running
// the pass itself: first with every code point of value 180 taken out, then,
// while the pass's result and `celle` part, giving back to the text the code
// point of value 180 near the first difference that moves it furthest on (a
// code point of the text sends the pass to the cell beside it). Running the
// pass on the result gives `celle` again wherever this search can tell.
std::vector<cella> celle_prima_del_completamento(const std::vector<cella>& celle);
