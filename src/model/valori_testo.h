// The values of a text line taken back out of the cells its placement
// filled: the inverse of the packing and of the cell index of signals,
// slow-downs and code points. Exact for what the texts hold (positions that
// are multiples of 50, the units of a packed value 0 to 9, sx and dx 0 to 2);
// for other values it gives the one reading the packing allows.
#pragma once

#include <cstdint>

#include "model/modello.h"

// A signal's cell: valore_1 to valore_3 hold the left value in their tens and
// the right one in their units (s1 and d1, s2 and d2, s3 and d3); valore_4
// holds rapp in its tens and sx × 3 + dx in its units. `tempo` is the cell's:
// the placement keeps it only when sx is 2 (0 otherwise) and stores a text
// value of 1 to 100 as 101.
struct valori_segnale {
  int32_t sx = 0, s1 = 0, s2 = 0, s3 = 0, rapp = 0;
  int32_t dx = 0, d1 = 0, d2 = 0, d3 = 0;
  int32_t tempo = 0;
};
valori_segnale valori_di_segnale(const cella& c);

// Text positions from cell indices. Signals, name boards, maximum-speed
// indicator boards and the start and end of a slow-down go into the cell
// after their position's, nearest(p / 50 + 1); code points into their
// position's own, nearest(p / 50).
inline int32_t posizione_cella_dopo(int32_t cella) {
  return 50 * (cella - 1);
}
inline int32_t posizione_cella(int32_t cella) {
  return 50 * cella;
}
