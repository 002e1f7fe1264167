// Scenery stretches recovered from the cells' scenery type and the scenery
// markers left on them.
#pragma once

#include <vector>

#include "decompiler/righe_ricostruite.h"
#include "model/modello.h"

// One stretch for each run of cells of one non-zero scenery type, split where
// its markers (every fourth cell from its first, wherever nothing stood
// there when it was laid) show that a new stretch began; in route order, at
// multiples of 50 m but where a stretch must start more than 150 m after the
// one before to keep its type. `celle` are the cells as the files hold them:
// a marker that a later object replaced leaves a cell that is taken.
std::vector<tratto_ricostruito> tratti_montagna(const std::vector<cella>& celle);
