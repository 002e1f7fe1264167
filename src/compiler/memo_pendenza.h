// The gradient of every cell, laid as a step function from the line text's
// change points, which come in increasing order of position.
#pragma once

#include <cstdint>

#include "model/modello.h"

// How far the step function has been laid.
struct cursore_pendenza {
  int32_t cella = 0;   // first cell whose gradient is not yet written
  int32_t valore = 0;  // gradient in force from the last change point on
};

// A change point: the gradient in force is written (as gradient + 100) from
// the cursor up to the cell before nearest(posizione / 50), at least one
// cell, then `pendenza` comes into force. A point at cell 0 writes nothing.
// Cells past the end of the grid are never written: once the cursor has
// passed the last cell, further points only change the gradient in force.
void memo_pendenza(modello& m, cursore_pendenza& c, int32_t posizione, int32_t pendenza);

// After the last change point: the gradient in force reaches cell
// ultima_cella - 3 (at least one cell is written); the last three cells keep
// 0 unless a change point reached them.
void completa_pendenza(modello& m, cursore_pendenza& c);
