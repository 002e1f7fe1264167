// The completion pass: after the compiler has placed everything, it adds code
// points of value 180 (valore_codice_completamento) around slow-downs in the cell grid, before the
// signals near a warning board or just after an end, and records a fault (11, 12 or 13) where the
// cells it may use are all taken. It never stops early.
#pragma once

#include <cstdint>

#include "model/modello.h"

// The value of every code point the pass places.
inline constexpr int16_t valore_codice_completamento = 180;

// Runs over cells 1 to ultima_cella - 2. Changes only tipo and valore_1 of
// cells and the recorded fault. Does nothing on an unsized grid.
void completa_codici(modello& m);
