/*
 * Builds the one-line fault report. riga_guasto picks the place from the fault's origin and line,
 * then adds the driver's description. It then appends whatever dettaglio_guasto can tell from the
 * model. Chosen by fault code, that detail is either the content of the cell at the fault position
 * (via contenuto), the end of the grid, or the meeting of two station records found by
 * voce_stazione_a.
 */
#include "riga_guasto.h"

#include <cstdint>

#include "compiler/posa_celle.h"
#include "driver/descrizione_guasto.h"
#include "nomi_tipi.h"
#include "testo_utf8.h"

namespace {

// Each cell spans 50 m, so cell 52 covers 2600 to 2649 m.
std::string metri_cella(int64_t i) {
  return std::to_string(50 * i) + " to " + std::to_string(50 * i + 49) + " m";
}

std::string nome_voce(const modello& m, int64_t k) {
  // An index outside the table gives an empty name rather than a read past its end.
  if (k < 0 || k >= numero_voci) return "";
  return "\"" + da_cp1252(m.tabella[static_cast<size_t>(k)].nome) + "\"";
}

// What cell i holds, in words.
std::string contenuto(const modello& m, int64_t i) {
  // Checked first, so the index below only ever reaches cells inside the grid.
  if (!nella_griglia(m, i)) {
    return "cell " + std::to_string(i) + " lies outside the grid (cells 0 to " +
           std::to_string(m.ultima_cella) + ")";
  }
  const cella& c = m.celle[static_cast<size_t>(i)];
  std::string r = "cell " + std::to_string(i) + " (" + metri_cella(i) + ") holds ";
  switch (c.tipo) {
    case tipo_fermata:
      return r + "the stop cell of station " + nome_voce(m, c.valore_1) + " (record " +
             std::to_string(c.valore_1) + ")";
    case tipo_cartello:
      return r + "the name board " + nome_voce(m, c.valore_1);
    case tipo_codice:
      return r + "a code point with the code " + std::to_string(c.valore_1);
    default:
      return r + "a " + nome_tipo_cella(c.tipo);
  }
}

// The last station record at the position: the one the reader was storing.
int voce_stazione_a(const modello& m, int32_t posizione) {
  int trovata = -1;
  for (int k = 1; k < voce_primo_cartello; ++k) {
    const voce& v = m.tabella[static_cast<size_t>(k)];
    // Later matches overwrite earlier ones and unnamed records are skipped; -1 means nothing
    // matched.
    if (v.posizione == posizione && !v.nome.empty()) trovata = k;
  }
  return trovata;
}

}  // namespace

std::string dettaglio_guasto(const modello& m) {
  const int32_t p = m.posizione_errore;
  switch (m.codice_errore) {
    case 6:
    case 16:
    case 18:
    case 21:
      return contenuto(m, indice_cella(p, 1.0));
    case 7:
      return contenuto(m, indice_cella(p, 0.0));
    case 15:
      // With no sized grid there is no last cell to report, so no detail is given.
      if (!griglia_dimensionata(m)) return "";
      // For example, with last cell 60 the text reads 3000 to 3049 m and positions up to 2900 m.
      // The 64-bit product keeps 50 times the cell from overflowing.
      return "the grid ends with cell " + std::to_string(m.ultima_cella) + " (" +
             metri_cella(m.ultima_cella) + "); positions up to " +
             std::to_string(50 * int64_t{m.ultima_cella} - 100) + " m are accepted";
    case 22: {
      const int k = voce_stazione_a(m, p);
      // Covers both no matching record (-1) and record 1, which has no record before it to compare
      // with.
      if (k <= 1) return "";
      const voce& prima = m.tabella[static_cast<size_t>(k - 1)];
      const voce& questa = m.tabella[static_cast<size_t>(k)];
      return "station " + nome_voce(m, k) + " (record " + std::to_string(k) + ") starts at " +
             std::to_string(questa.inizio) + " m, station " + nome_voce(m, k - 1) + " ends at " +
             std::to_string(prima.fine) + " m";
    }
    default:
      return "";
  }
}

std::string riga_guasto(const modello& m, const std::filesystem::path& testo_linea,
                        const std::filesystem::path& testo_treno) {
  if (m.codice_errore == 0) return "";
  std::string dove;
  switch (m.origine) {
    case origine_errore::linea:
      dove = testo_linea.string();
      break;
    case origine_errore::treno:
      dove = testo_treno.string();
      break;
    case origine_errore::completamento:
      dove = "completion pass";
      break;
    case origine_errore::nessuna:
      dove = "compiler";
      break;
  }
  if (m.origine != origine_errore::completamento && m.riga_errore > 0) {
    dove += ":" + std::to_string(m.riga_errore);
  }
  std::string riga = dove + ": " + descrizione_guasto(m.codice_errore, m.posizione_errore);
  const std::string dettaglio = dettaglio_guasto(m);
  // The detail is joined with ": " only when it exists, so codes without one end after the
  // description.
  if (!dettaglio.empty()) riga += ": " + dettaglio;
  return riga;
}
