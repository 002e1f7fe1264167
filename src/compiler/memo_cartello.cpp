/*
 * Lays one name board. The cell is checked first, then the record counter, and only when both pass
 * are the cell and the record's name written and the counter moved down.
 */
#include "compiler/memo_cartello.h"

#include "compiler/ascolto_lettura.h"
#include "compiler/posa_celle.h"
#include "model/codici_errore.h"

std::optional<guasto> memo_cartello(modello& m, int32_t& prossima_voce, int32_t posizione,
                                    const std::string& testo) {
  const int64_t i = indice_cella(posizione, 1);
  if (!cella_disponibile(m, i)) return guasto_cella(m, errore_cartello_occupato, posizione, i);
  // The counter is shared by every board: at 2 a board still fits and leaves 1, so the next board
  // is refused here.
  if (prossima_voce < ultima_voce_cartello || prossima_voce > voce_primo_cartello) {
    return guasto{.codice = errore_troppi_cartelli, .posizione = posizione};
  }
  cella& c = scrivi_cella(m, i);
  c.tipo = tipo_cartello;
  c.valore_1 = static_cast<int16_t>(prossima_voce);
  m.tabella[static_cast<size_t>(prossima_voce)].nome = testo;
  --prossima_voce;
  return std::nullopt;
}
