/*
 * Runs the line reader and then the service reader on one source, handing the next name-board
 * record from one to the other. A run-time failure in either becomes a recorded fault tagged with
 * the text that was being read.
 */
#include "compiler/memorizza_dati.h"

#include <cstdint>
#include <utility>

#include "compiler/guasto_esecuzione.h"
#include "compiler/lettore_linea.h"
#include "compiler/lettore_treno.h"
#include "model/codici_errore.h"

void memorizza_dati(modello& m, fonte_testi& fonte) {
  // Set before each reader starts, so a caught failure names the text that threw it.
  origine_errore in_lettura = origine_errore::linea;
  try {
    int32_t prossima_voce_cartello = voce_primo_cartello;
    // When leggi_linea returns false, the service text is never read.
    if (!leggi_linea(m, fonte, prossima_voce_cartello)) return;

    in_lettura = origine_errore::treno;
    leggi_treno(m, fonte, prossima_voce_cartello);
  } catch (const guasto_esecuzione& g) {
    fonte.elimina(testo_sorgente::linea);
    fonte.elimina(testo_sorgente::treno);
    guasto f;
    f.codice = errore_esecuzione;
    f.origine = in_lettura;
    f.riga = g.riga();
    f.motivo = g.what();
    registra_guasto(m, std::move(f));
  }
}
