// A model whose grid is sized for a route of the given length, for tests of
// the placements (length 0: cells 0 to 140; 10000: cells 0 to 340).
#pragma once

#include <cstdint>

#include "model/modello.h"

inline modello griglia(int32_t lunghezza) {
  modello m;
  dimensiona(m, lunghezza);
  return m;
}
