/*
 * Lays one code point after checking its cell.
 */
#include "compiler/memo_punto_codice.h"

#include "compiler/ascolto_lettura.h"
#include "compiler/posa_celle.h"
#include "model/codici_errore.h"

std::optional<guasto> memo_punto_codice(modello& m, int32_t posizione, int32_t valore) {
  const int64_t i = indice_cella(posizione, 0.0);
  if (!cella_disponibile(m, i)) return guasto_cella(m, errore_punto_codice_occupato, posizione, i);
  cella& c = scrivi_cella(m, i);
  // A value of 0 or below gives type 13 and leaves valore_1 as the cell held it.
  if (valore > 0) {
    c.tipo = tipo_codice;
    c.valore_1 = bassi_16(valore);
  } else {
    c.tipo = tipo_codice_nullo;
  }
  return std::nullopt;
}
