/*
 * Reads the service text through one section whose handlers follow righe_servizio. Each row stores
 * its values in records, collects speed or adhesion steps, or places signals, slow-downs, code
 * points and stations. The text is deleted whether the reading ends normally or through an
 * exception. Only when the reading was not stopped are the collected steps completed on the grid
 * and the progressive changes from the line text checked.
 */
#include "compiler/lettore_treno.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "compiler/descrizione_testi.h"
#include "compiler/guasto_esecuzione.h"
#include "compiler/lettura_testo.h"
#include "compiler/memo_celle_stazione.h"
#include "compiler/memo_gradini.h"
#include "compiler/memo_punto_codice.h"
#include "compiler/memo_rallentamento.h"
#include "compiler/memo_segnale.h"
#include "compiler/stati_lettura.h"
#include "model/arrotonda.h"

namespace {

using gestore_treno = gestore<stato_treno>;

constexpr gestore_treno gestori[] = {
    {righe_servizio[0], nelle_voci<stato_treno>},
    {righe_servizio[1], nelle_voci<stato_treno>},
    {righe_servizio[2], a_gradino<&stato_treno::velocita, gradino_velocita>},
    {righe_servizio[3], a_gradino<&stato_treno::aderenza, gradino_aderenza>},
    {righe_servizio[4], nelle_voci<stato_treno>},
    {righe_servizio[5], nelle_voci<stato_treno>},
    {righe_servizio[6], oggetto_segnale::leggi},
    {righe_servizio[7], oggetto_rallentamento::leggi},
    {righe_servizio[8], oggetto_punto_codice::leggi},
    {righe_servizio[9], oggetto_stazione::leggi},
};
static_assert(segue_le_righe(gestori, righe_servizio));

// The kilometric-progressive changes must fall on cell boundaries.
bool progressive_valide(const modello& m) {
  // Each of the three records must both begin and end on a multiple of metri_cella; a single
  // misaligned bound fails the check.
  for (int r : {voce_progressiva_tre, voce_progressiva_due, voce_progressiva_uno}) {
    const voce& v = m.tabella[static_cast<size_t>(r)];
    if (v.inizio % metri_cella != 0 || v.fine % metri_cella != 0) return false;
  }
  return true;
}

}  // namespace

void leggi_treno(modello& m, fonte_testi& fonte, int32_t prossima_voce_cartello) {
  const std::optional<std::string> testo = fonte.leggi(testo_sorgente::treno);
  if (!testo) throw guasto_esecuzione(0, "the service description text is missing");
  lettura_testo l(m, *testo, origine_errore::treno);
  stato_treno s{l, m, prossima_voce_cartello};

  fine_sezione fine = fine_sezione::fine_testo;
  try {
    // Everything before the first field that holds "[generale]" is passed
    // over; a text without it reads nothing more.
    l.cerca_apertura(descrizione_treno.apertura);
    fine = leggi_sezione<stato_treno>(l, sezioni_treno[0], gestori, s);
  } catch (...) {
    fonte.elimina(testo_sorgente::treno);
    throw;
  }
  fonte.elimina(testo_sorgente::treno);
  // A stopped reading skips both the completion of the steps and the progressive check.
  if (fine == fine_sezione::fermati) return;

  completa_velocita(m, s.velocita);
  completa_aderenza(m, s.aderenza);
  if (!progressive_valide(m)) {
    // The changes come from the line text: the fault names no line of this
    // one.
    registra_guasto(m, {.codice = errore_progressiva, .origine = origine_errore::linea});
  }
}
