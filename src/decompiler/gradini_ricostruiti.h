// The step functions of the cell grid (gradient, speed, adhesion) turned back
// into the lines that lay them: a line wherever a cell's value differs from
// the cell before, and, for the last three cells, which a route's lines reach
// only when they crowd at its end, as many lines at the last position a line
// may name as there are such cells to fill.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "decompiler/righe_ricostruite.h"
#include "model/modello.h"

// How one step field is laid.
struct regola_gradino {
  uint8_t cella::*campo;
  // The value a line gives for what a cell stores.
  std::function<int32_t(uint8_t)> valore;
  // Whether a line at position 0 is always written (speed and adhesion, as
  // the carried texts have it), or only when cell 0 does not hold what the
  // field holds before any line (`iniziale`, the gradient's 100).
  bool linea_a_zero_sempre;
  uint8_t iniziale;
};

// The lines, in route order, for cells 0 to ultima_cella.
std::vector<punto_ricostruito> punti_gradino(const std::vector<cella>& celle,
                                             const regola_gradino& regola);
