/*
 * Reads the line text in two sections. Each goes through the generic leggi_sezione, with a table
 * of handlers set against the rows of descrizione_linea; the static_asserts keep each table in the
 * order of its rows. Between the two sections the progressive changes are sorted, the board
 * counter is reset and, when j is non-zero, the plan is started on a grid that must exist. After
 * the feature part, the slope steps and, with j non-zero, the plan are completed.
 */
#include "compiler/lettore_linea.h"

#include <optional>
#include <string>

#include "compiler/descrizione_testi.h"
#include "compiler/lettura_testo.h"
#include "compiler/memo_cartello.h"
#include "compiler/memo_indicatori_v_max.h"
#include "compiler/memo_montagna.h"
#include "compiler/memo_pendenza.h"
#include "compiler/memo_tracciato.h"
#include "compiler/parole_chiave.h"
#include "compiler/progressive_ordina.h"
#include "compiler/stati_lettura.h"

namespace {

using gestore_linea = gestore<stato_linea>;

// The general part.

constexpr gestore_linea gestori_generale[] = {
    // The progressive changes go into the records their rows name, the
    // background selectors into record 85.
    {righe_generale[0], oggetto_generale::leggi_lunghezza},
    {righe_generale[1], nelle_voci<stato_linea>},
    {righe_generale[2], nelle_voci<stato_linea>},
    {righe_generale[3], nelle_voci<stato_linea>},
    {righe_generale[4], nelle_voci<stato_linea>},
    {righe_generale[5], nelle_voci<stato_linea>},
    {righe_generale[6], nelle_voci<stato_linea>},
    {righe_generale[7], oggetto_generale::leggi_ripetizione},
};
static_assert(segue_le_righe(gestori_generale, righe_generale));

// The feature part: each row reads all its values, then the bounds rule,
// then the placement.

constexpr gestore_linea gestori_caratteristiche[] = {
    {righe_caratteristiche[0], a_gradino<&stato_linea::pendenza, memo_pendenza>},
    {righe_caratteristiche[1], oggetto_curva::leggi},
    {righe_caratteristiche[2], oggetto_montagna::leggi},
    {righe_caratteristiche[3], oggetto_indicatori_v_max::leggi},
    {righe_caratteristiche[4], oggetto_cartello::leggi},
};
static_assert(segue_le_righe(gestori_caratteristiche, righe_caratteristiche));

const descrizione_sezione& generale = sezioni_linea[0];
const descrizione_sezione& caratteristiche = sezioni_linea[1];

}  // namespace

bool leggi_linea(modello& m, fonte_testi& fonte, int32_t& prossima_voce_cartello) {
  // The scenario name and the train number are copied into their records before the text is
  // sought, so they are set even when the text is missing.
  m.tabella[voce_scenario].nome = m.nome_scenario;
  m.tabella[voce_treno].nome = m.numero_treno;

  const std::optional<std::string> testo = fonte.leggi(testo_sorgente::linea);
  if (!testo) {
    // A missing text leaves nothing to delete, so the source is not touched on this path.
    registra_guasto(m, {.codice = errore_linea_assente, .origine = origine_errore::linea});
    return false;
  }
  lettura_testo l(m, *testo, origine_errore::linea);
  stato_linea s{l, m, prossima_voce_cartello};
  // Every stop deletes the text and returns false, so the service text is not read after it.
  const auto abbandona = [&] {
    fonte.elimina(testo_sorgente::linea);
    return false;
  };

  // The general part begins at the first field that holds the opening, compared without regard to
  // case.
  if (!l.cerca_apertura(descrizione_linea.apertura)) {
    l.registra({.codice = errore_generale_assente});
    return abbandona();
  }
  if (leggi_sezione<stato_linea>(l, generale, gestori_generale, s) == fine_sezione::fermati) {
    return abbandona();
  }
  progressive_ordina(m);

  m.numero_tratti = 0;
  // The counter is reset here, so the feature part numbers its boards from voce_primo_cartello.
  prossima_voce_cartello = voce_primo_cartello;
  if (m.j != 0) {
    // The plan needs a sized grid: a general part without a route length fails here as
    // guasto_esecuzione.
    l.richiedi_griglia();
    inizia_tracciato(m);
  }
  if (leggi_sezione<stato_linea>(l, caratteristiche, gestori_caratteristiche, s) ==
      fine_sezione::fermati) {
    return abbandona();
  }
  fonte.elimina(testo_sorgente::linea);

  // The grid is required again because the slopes are completed even when j is zero.
  l.richiedi_griglia();
  completa_pendenza(m, s.pendenza);
  if (m.j != 0) completa_tracciato(m, s.cursore_piano);
  return true;
}
