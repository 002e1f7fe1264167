// A temporary slow-down on the cell grid.
#pragma once

#include <cstdint>

#include "model/modello.h"

// Places the slow-down that starts at `x` metres with speed `v` over `l`
// metres: its start and end cells and, when it starts beyond 1500 m, the
// warning board 1200 m before its start and, when `f_ta` is not 0, the four
// pre-warning cells just before the board. A taken cell records 17 (warning
// board), 18 (start), 19 (end) with nothing written, or 20 (a pre-warning
// cell) leaving the start, end and warning cells written. A cell outside the
// grid counts as taken.
void memo_rallentamento(modello& m, int32_t x, int32_t& v, int32_t& l, int32_t& f_tt, int32_t f_ta,
                        int32_t& d_v);
