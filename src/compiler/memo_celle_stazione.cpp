/*
 * Lays a station's stop cell and approach markers from where its area ends. Kinds without a stop
 * cell return at once. The stop cell's place is checked against cell 1 and the grid before
 * anything is written; then the markers and the stop cell are written.
 */
#include "compiler/memo_celle_stazione.h"

#include "compiler/ascolto_lettura.h"
#include "compiler/descrizione_testi.h"
#include "compiler/posa_celle.h"
#include "model/codici_errore.h"

std::optional<guasto> memo_celle_stazione(modello& m, int32_t numero_voce, uint8_t tipo,
                                          int32_t fine) {
  const descrizione_tipo_stazione& genere = tipo_stazione(tipo);
  if (!genere.fermata) return std::nullopt;
  // The area's last cell counted from 0, e.g. fine 1000 gives 19.0, so the stop cell is 19.
  const double ultima = static_cast<double>(fine) / metri_cella - 1.0;
  // Fine 100 gives 1.0 and is refused here.
  if (!(ultima > 1.0)) return guasto{.codice = errore_area_stazione};
  // A stop cell past the grid refuses the whole station: its markers alone
  // would announce a stop that is not there.
  const int64_t c = piu_vicino(ultima);
  if (!nella_griglia(m, c)) {
    guasto g{.codice = errore_oltre_griglia};
    g.ostacolo.tipo = intralcio::genere::fuori_griglia;
    g.ostacolo.indice = c;
    g.ostacolo.ultima_cella = m.ultima_cella;
    return g;
  }

  if (genere.marche) {
    // With ultima 19, cells 18, 17, 16 and 15 get markers 81 to 84; a marker falling at or before
    // cell 1 is left out.
    for (int k = 1; k <= 4; ++k) {
      const double q = ultima - k;
      if (q > 1.0) scrivi_cella(m, piu_vicino(q)).marca = bassi_8(80 + k);
    }
  }
  cella& fermata = scrivi_cella(m, c);
  fermata.tipo = tipo_fermata;
  fermata.valore_1 = bassi_16(numero_voce);
  return std::nullopt;
}
