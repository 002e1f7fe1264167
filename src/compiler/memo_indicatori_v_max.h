// Maximum-speed indicator boards.
#pragma once

#include <cstdint>
#include <optional>

#include "model/modello.h"

// Places the boards at `posizione` into cell nearest(posizione / 50 + 1):
// type 6 with nearest(vXd / 5 + vXs * 20) for the speeds a, b and c in
// valore_1 to valore_3 and strisces * 10 + strisced in valore_4, each kept to
// its low 16 bits. Refused, with nothing written, when the cell is taken or
// lies outside the grid (errore_indicatori_occupati).
[[nodiscard]] std::optional<guasto> memo_indicatori_v_max(modello& m, int32_t posizione,
                                                          int32_t& vas, int32_t& vbs, int32_t& vcs,
                                                          int32_t& strisces, int32_t& vad,
                                                          int32_t& vbd, int32_t& vcd,
                                                          int32_t& strisced);
