#include "compiler/memo_indicatori_v_max.h"

#include "compiler/ascolto_lettura.h"
#include "compiler/posa_celle.h"
#include "model/codici_errore.h"

namespace {

// Both speeds in one value, e.g. v_s 3 and v_d 60 give 60 / 5 + 3 * 20 = 72.
int16_t velocita_impaccate(int32_t v_s, int32_t v_d) {
  return bassi_16(piu_vicino(v_d / 5.0 + v_s * 20.0));
}

}  // namespace

// Lays the speed indicator boards into one cell. The cell is checked first, then its type, the
// three packed speed pairs and the stripe counts are written. The reference parameters are only
// read.
std::optional<guasto> memo_indicatori_v_max(modello& m, int32_t posizione, int32_t& vas,
                                            int32_t& vbs, int32_t& vcs, int32_t& strisces,
                                            int32_t& vad, int32_t& vbd, int32_t& vcd,
                                            int32_t& strisced) {
  const int64_t i = indice_cella(posizione, 1);
  if (!cella_disponibile(m, i)) return guasto_cella(m, errore_indicatori_occupati, posizione, i);
  cella& c = scrivi_cella(m, i);
  c.tipo = tipo_indicatori_v_max;
  c.valore_1 = velocita_impaccate(vas, vad);
  c.valore_2 = velocita_impaccate(vbs, vbd);
  c.valore_3 = velocita_impaccate(vcs, vcd);
  // Packed in 64 bits before the cut, e.g. strisces 2 and strisced 1 give 21.
  c.valore_4 = bassi_16(int64_t{strisces} * 10 + strisced);
  return std::nullopt;
}
