// The completion pass: after the compiler has placed everything, it adds code
// points of value 180 around slow-downs in the cell grid, before the signals
// near a warning board or just after an end, and records a fault (11, 12 or
// 13) where the cells it may use are all taken. It never stops early.
#pragma once

#include "model/modello.h"

// Runs over cells 1 to ultima_cella - 2. Changes only tipo and valore_1 of
// cells and the recorded fault. Does nothing on an unsized grid.
void completa_codici(modello& m);
