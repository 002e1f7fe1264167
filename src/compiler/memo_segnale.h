// A lineside signal on the cell grid.
#pragma once

#include <cstdint>
#include <optional>

#include "model/modello.h"

// Places the signal standing at `posizione` metres into cell
// nearest(posizione / 50 + 1) and its four approach markers on the cells 2,
// 4, 6 and 8 before it. A taken cell (or one outside the grid) refuses it
// (errore_segnale_occupato) and nothing is written. A `tempo` of 1 to 100
// becomes 101, also in the caller's variable.
[[nodiscard]] std::optional<guasto> memo_segnale(modello& m, int32_t posizione, int32_t& sx,
                                                 int32_t& s1, int32_t& s2, int32_t& s3,
                                                 int32_t& rapp, int32_t& dx, int32_t& d1,
                                                 int32_t& d2, int32_t& d3, int32_t& tempo);
