// The cells a station marks: its stop cell, the last cell of its area, and
// the four approach markers before it.
#pragma once

#include <cstdint>
#include <optional>

#include "model/modello.h"

// For a station whose kind has a stop cell (kinds below 25, tipi_stazione)
// and whose area ends at `fine` metres: the approach markers 81 to 84 where
// its kind has them (not kinds 5 and 6), then the stop cell of type 10
// holding the record number, whatever the cell held before. Kinds 25 and
// above mark nothing. Refused, with nothing written, when the stop cell would
// lie at or before cell 1 (errore_area_stazione) or past the grid
// (errore_oltre_griglia, with the cell; the caller gives the position).
[[nodiscard]] std::optional<guasto> memo_celle_stazione(modello& m, int32_t numero_voce,
                                                        uint8_t tipo, int32_t fine);
