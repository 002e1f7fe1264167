// The cell row summed up for a person: the stretches over which the step
// values (the fields of campi_cella marked gradino) stay the same.
#pragma once

#include <cstdint>
#include <vector>

#include "model/campi.h"

struct tratto_uguale {
  int32_t prima = 0;   // first cell
  int32_t ultima = 0;  // last cell
  cella gradini;       // its first cell, whose step fields hold the stretch's values
};

// Consecutive cells with equal step values, one entry per stretch, in order.
std::vector<tratto_uguale> tratti_uguali(const std::vector<cella>& celle);

// Speed in km/h and gradient, as a person reads what the cell stores.
inline int velocita_kmh(uint8_t velocita) {
  return valore_reale(campo_di(&cella::velocita), velocita);
}
inline int pendenza_reale(uint8_t pendenza) {
  return valore_reale(campo_di(&cella::pendenza), pendenza);
}
