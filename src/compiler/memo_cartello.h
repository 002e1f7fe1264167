// Name boards: a cell of type 14 pointing at the table record that holds the
// board's text. Texts fill the records from 80 downward, one per board.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/modello.h"

// The lowest record a board text may take: record 0 stays empty and record 1
// is left to the first station.
inline constexpr int32_t ultima_voce_cartello = 2;

// Places the board at `posizione` into cell nearest(posizione / 50 + 1) with
// its text in record `prossima_voce`, which then moves down by one. Refused,
// with nothing written, when the cell is taken or lies outside the grid
// (errore_cartello_occupato, with the cell) or when the record would fall
// below ultima_voce_cartello (errore_troppi_cartelli); both faults carry the
// board's position.
[[nodiscard]] std::optional<guasto> memo_cartello(modello& m, int32_t& prossima_voce,
                                                  int32_t posizione, const std::string& testo);
