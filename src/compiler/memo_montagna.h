// Scenery stretches: the scenery type of every cell of a stretch, and
// scenery markers on some of its cells.
#pragma once

#include <cstdint>

#include "model/modello.h"

// A line's type above soglia_marcatori asks for markers and stands for
// itself less soglia_marcatori.
inline constexpr int32_t soglia_marcatori = 10;
// A stretch starting this close after the end of the one before, metres,
// takes tipo_vicino.
inline constexpr int32_t vicinanza_tipo_vicino = 150;
inline constexpr int32_t tipo_vicino = 3;
// Markers stand on every passo_marcatori-th cell from a stretch's first.
inline constexpr int32_t passo_marcatori = 4;

// A stretch from `inizio` to `fine` metres of scenery `tipo`. A type above
// 10 stands for type - 10 with markers (tipo is changed to it). A stretch
// starting 150 m or less after the previous stretch's end takes type 3. Its
// cells, nearest(inizio / 50) to nearest(fine / 50 - 1), get the type in
// `ambiente`; with markers every fourth of them that holds nothing becomes
// a scenery marker (type 11). Cells beyond either end of the grid are
// skipped, the count of every fourth cell still starting at the stretch's
// first cell.
//
// The stretch lists keep at most massimo_tratti stretches; from then on the
// last slot holds the latest stretch, so that the next one is still compared
// with the one before it and every stretch is laid as written.
void memo_montagna(modello& m, int32_t& inizio, int32_t& fine, int32_t& tipo);
