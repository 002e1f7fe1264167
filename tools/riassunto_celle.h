// The cell row summed up for a person: the cells where something stands, and
// the stretches over which the step values (scenery, speed, gradient,
// adhesion) stay the same.
#pragma once

#include <cstdint>
#include <vector>

#include "model/modello.h"

// Whether anything but the step values is set: a type, a value, a signal
// time or an approach marker.
bool cella_piena(const cella& c);

struct tratto_uguale {
  int32_t prima = 0;   // first cell
  int32_t ultima = 0;  // last cell
  uint8_t ambiente = 0;
  uint8_t velocita = 0;
  uint8_t pendenza = 0;
  uint8_t aderenza = 0;
};

// Consecutive cells with equal step values, one entry per stretch, in order.
std::vector<tratto_uguale> tratti_uguali(const std::vector<cella>& celle);

// Speed in km/h and gradient as the cell stores them (speed / 5, gradient + 100).
inline int velocita_kmh(uint8_t velocita) {
  return velocita * 5;
}
inline int pendenza_reale(uint8_t pendenza) {
  return pendenza - 100;
}
