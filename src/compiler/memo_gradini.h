// The speed limit and the adhesion along the route: step functions over the
// cell grid, filled line by line as the service text gives them.
#pragma once

#include <cstdint>

#include "model/modello.h"

// The state of one step function while the service text is read: the next
// cell to fill and the value in force since the last line.
struct gradino {
  int32_t cursore = 0;
  int32_t in_vigore = 0;
};

// A speed line: the cells from the cursor up to nearest(posizione / 50) - 1
// take the speed in force (as nearest(V / 5)), then `velocita` (km/h) is in
// force. A line whose cell is not above the cursor still fills the cursor's
// cell once. The cursor never passes ultima_cella, whose cell a line never
// fills. A speed whose fifth does not fit a Byte is a run-time failure when
// it is written.
void gradino_velocita(modello& m, gradino& g, int32_t posizione, int32_t velocita);

// An adhesion line: the same, storing the low 8 bits of the value in force,
// except that a line may fill the last cell too; the cursor then stands just
// past the grid.
void gradino_aderenza(modello& m, gradino& g, int32_t posizione, int32_t aderenza);

// After the text: the value in force fills the cells from the cursor up to
// ultima_cella - 3 (at least the cursor's cell, when that is in the grid).
void completa_velocita(modello& m, gradino& g);
void completa_aderenza(modello& m, gradino& g);
