// The route's curves recovered from its plan: for every metre, which turn
// the compiler applied to the step of the metre before (none on a straight,
// or one of the six curve classes to either side), found by laying the metre
// again with each and keeping the one that gives its very bits.
#pragma once

#include <vector>

#include "decompiler/righe_ricostruite.h"
#include "model/modello.h"

// The curves in route order, one per run of metres turned alike (two curves
// of one class and side that touch are one curve: the plainest text). The
// plan must run from metre 0 to lunghezza_estesa. Throws rifiuto_file
// (tracciato) naming the metre where the plan is not the compiler's: a tag
// out of place, a step that no class turns into the next, or a curve that a
// line could not have laid (past metre 1000000).
std::vector<curva_ricostruita> curve_dal_piano(const tracciato_piano& piano);
