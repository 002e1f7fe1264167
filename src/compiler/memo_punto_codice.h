// A point where the track code changes.
#pragma once

#include <cstdint>
#include <optional>

#include "model/modello.h"

// Places the code point at `posizione` metres into cell
// nearest(posizione / 50): type 12 with the code value when the value is
// above 0, otherwise type 13 with valore_1 unchanged. Refused, with nothing
// written, when the cell is taken or outside the grid
// (errore_punto_codice_occupato).
[[nodiscard]] std::optional<guasto> memo_punto_codice(modello& m, int32_t posizione,
                                                      int32_t valore);
