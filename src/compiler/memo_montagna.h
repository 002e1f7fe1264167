// Scenery stretches: the scenery type of every cell of a stretch, and
// scenery markers on some of its cells.
#pragma once

#include <cstdint>

#include "model/modello.h"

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
