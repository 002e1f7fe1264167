// Name boards: a cell of type 14 pointing at the table record that holds the
// board's text. Texts fill the records from 80 downward, one per board.
#pragma once

#include <cstdint>
#include <string>

#include "model/modello.h"

// The lowest record a board text may take: record 0 stays empty and record 1
// is left to the first station.
inline constexpr int32_t ultima_voce_cartello = 2;

// Places the board at `posizione` into cell nearest(posizione / 50 + 1) with
// its text in record `prossima_voce`, which then moves down by one. Records
// code 6 when the cell is taken or lies outside the grid, code 104
// (errore_troppi_cartelli) when the record would fall below
// ultima_voce_cartello; both with the board's position, and nothing written.
// False when a code was recorded.
bool memo_cartello(modello& m, int32_t& prossima_voce, int32_t posizione, const std::string& testo);
