// A temporary slow-down on the cell grid.
#pragma once

#include <cstdint>
#include <optional>

#include "model/modello.h"

inline constexpr int32_t inizio_con_avviso = 1500;  // slow-downs starting beyond it get a board
inline constexpr int32_t distanza_avviso = 1200;    // the board before the start, metres
// The same in cells: the board's cell before the start's, for a start on a
// multiple of 50 m.
inline constexpr int32_t celle_avviso = distanza_avviso / metri_cella;
inline constexpr int celle_preavviso = 4;  // the pre-warning cells before the board

// Places the slow-down that starts at `x` metres with speed `v` over `l`
// metres: its start and end cells and, when it starts beyond
// inizio_con_avviso, the warning board distanza_avviso before its start and,
// when `f_ta` is not 0, the celle_preavviso pre-warning cells just before the
// board. A taken cell refuses it, with the
// position x and that cell: errore_avviso_occupato (warning board),
// errore_inizio_occupato (start), errore_fine_occupata (end) with nothing
// written, or errore_preavviso_occupato (a pre-warning cell) leaving the
// start, end and warning cells written. A cell outside the grid counts as
// taken.
[[nodiscard]] std::optional<guasto> memo_rallentamento(modello& m, int32_t x, int32_t& v,
                                                       int32_t& l, int32_t& f_tt, int32_t f_ta,
                                                       int32_t& d_v);
