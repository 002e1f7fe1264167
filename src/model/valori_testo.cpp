#include "model/valori_testo.h"

namespace {

// Tens and units of a packed value, rounding down, so that a negative tens
// digit still comes back with its unit (-1 × 10 + 5 = -5 gives -1 and 5).
int32_t decine(int32_t v) {
  return v >= 0 ? v / 10 : -((-v + 9) / 10);
}
int32_t unita(int32_t v) {
  return v - 10 * decine(v);
}

}  // namespace

valori_segnale valori_di_segnale(const cella& c) {
  valori_segnale v;
  v.s1 = decine(c.valore_1);
  v.d1 = unita(c.valore_1);
  v.s2 = decine(c.valore_2);
  v.d2 = unita(c.valore_2);
  v.s3 = decine(c.valore_3);
  v.d3 = unita(c.valore_3);
  v.rapp = decine(c.valore_4);
  const int32_t lati = unita(c.valore_4);
  v.sx = lati / 3;
  v.dx = lati % 3;
  v.tempo = c.tempo;
  return v;
}
