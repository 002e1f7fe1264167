#include "compiler/memo_pendenza.h"

#include "compiler/posa_celle.h"

namespace {

// Writes the cursor's cell and moves on; at the end of the grid it stops.
void scrivi_e_avanza(modello& m, cursore_pendenza& c) {
  if (c.cella > m.ultima_cella) return;
  if (c.cella >= 0)
    m.celle[static_cast<size_t>(c.cella)].pendenza = bassi_8(int64_t{c.valore} + 100);
  ++c.cella;
}

}  // namespace

void memo_pendenza(modello& m, cursore_pendenza& c, int32_t posizione, int32_t pendenza) {
  const int64_t i = indice_cella(posizione, 0);
  if (i > 0) {
    do {
      scrivi_e_avanza(m, c);
    } while (c.cella < i && c.cella <= m.ultima_cella);
  }
  c.valore = pendenza;
}

void completa_pendenza(modello& m, cursore_pendenza& c) {
  do {
    scrivi_e_avanza(m, c);
  } while (c.cella < m.ultima_cella - 2);
}
