#include "compiler/memo_segnale.h"

#include "compiler/ascolto_lettura.h"
#include "compiler/posa_celle.h"
#include "model/campi.h"
#include "model/codici_errore.h"

uint8_t marca_avvicinamento(int64_t lati, int k) {
  return bassi_8(lati * 10 + k);
}

std::optional<guasto> memo_segnale(modello& m, int32_t posizione, int32_t& sx, int32_t& s1,
                                   int32_t& s2, int32_t& s3, int32_t& rapp, int32_t& dx,
                                   int32_t& d1, int32_t& d2, int32_t& d3, int32_t& tempo) {
  const int64_t i = indice_cella(posizione, 1.0);
  if (!cella_disponibile(m, i)) return guasto_cella(m, errore_segnale_occupato, posizione, i);
  // Packed in 64 bits and cut to the field's width: the texts' values are
  // single digits, but no value may overflow on the way.
  const int64_t lati = int64_t{sx} * 3 + dx;
  cella& c = scrivi_cella(m, i);
  c.tipo = tipo_segnale;
  c.valore_4 = bassi_16(int64_t{rapp} * 10 + lati);
  c.valore_1 = bassi_16(int64_t{s1} * 10 + d1);
  c.valore_2 = bassi_16(int64_t{s2} * 10 + d2);
  c.valore_3 = bassi_16(int64_t{s3} * 10 + d3);

  if (tempo >= 1 && tempo < tempo_segnale_minimo) tempo = tempo_segnale_minimo;
  c.tempo = sx == 2 ? bassi_8(tempo) : 0;

  // A signal near the start of the route has markers that would stand before
  // cell 0: those are left out, the ones inside the grid are written.
  for (int k = 1; k <= marcatori_segnale; ++k) {
    const int64_t indice = cella_marcatore(i, k);
    if (!nella_griglia(m, indice)) continue;
    scrivi_cella(m, indice).marca = marca_avvicinamento(lati, k);
  }
  return std::nullopt;
}
