// The cell row summed up for a person: the stretches over which the step
// values (the fields of campi_cella marked gradino) stay the same, and the
// text values a cell packs in the order its text line writes them.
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

// The text values the cell packs (spacchetta), in the order of the first
// line description, of either text, whose values name them all (a signal:
// sx s1 s2 s3 rapp dx d1 d2 d3 tempo); in the order unpacked when none does.
std::vector<valore_testo> valori_in_ordine_di_riga(const cella& c);

// Speed in km/h and gradient, as a person reads what the cell stores.
inline int velocita_kmh(uint8_t velocita) {
  return valore_reale(campo_di(&cella::velocita), velocita);
}
inline int pendenza_reale(uint8_t pendenza) {
  return valore_reale(campo_di(&cella::pendenza), pendenza);
}
