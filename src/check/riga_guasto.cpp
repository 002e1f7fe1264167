/*
 * Turns recorded faults into report lines. riga_guasto picks the model's last fault; when the
 * model holds an error code but no fault value, it describes that code alone under "compiler".
 * riga_di_guasto joins the place from testo_di, the driver's description and the detail from
 * dettaglio_guasto. A fault whose causa indexes an earlier entry of m.guasti gives its own place
 * and position, then recurses into that earlier fault's line, so a chain of causes prints as one
 * line.
 */
#include "check/riga_guasto.h"

#include <cstdint>

#include "model/campi.h"
#include "model/descrizione_guasto.h"
#include "model/nomi_tipi.h"
#include "sources/testo_utf8.h"

namespace {

std::string tra_virgolette(const std::string& nome) {
  return "\"" + testo_visibile(nome) + "\"";
}

// What the refusing cell held, in words.
std::string contenuto(const intralcio& o) {
  const cella& c = o.contenuto;
  const std::string nome = o.nome ? tra_virgolette(*o.nome) : "";
  switch (c.tipo) {
    case tipo_fermata:
      return "the stop cell of station " + nome + " (record " + std::to_string(c.valore_1) + ")";
    case tipo_cartello:
      return "the name board " + nome;
    case tipo_codice:
      return "a code point with the code " + std::to_string(c.valore_1);
    default:
      // Any other cell type is named by its type name alone, without the optional name or values.
      return std::string("a ") + nome_tipo_cella(c.tipo);
  }
}

std::string testo_di(const guasto& g, const std::filesystem::path& testo_linea,
                     const std::filesystem::path& testo_treno) {
  std::string dove;
  switch (g.origine) {
    case origine_errore::linea:
      dove = testo_linea.string();
      break;
    case origine_errore::treno:
      dove = testo_treno.string();
      break;
    case origine_errore::completamento:
      // Returns before the line number is added, so a completion pass fault never shows one.
      return "completion pass";
    case origine_errore::nessuna:
      dove = "compiler";
      break;
  }
  // A riga of 0 means no line: riga 12 gives "path:12", riga 0 gives just "path".
  if (g.riga > 0) dove += ":" + std::to_string(g.riga);
  return dove;
}

}  // namespace

std::string dettaglio_guasto(const guasto& g) {
  const intralcio& o = g.ostacolo;
  switch (o.tipo) {
    case intralcio::genere::nessuno:
      return g.motivo;
    case intralcio::genere::cella_occupata:
      return nome_cella(o.indice) + " holds " + contenuto(o);
    case intralcio::genere::fuori_griglia:
      return "cell " + std::to_string(o.indice) + " lies outside the grid (cells 0 to " +
             std::to_string(o.ultima_cella) + ")";
    case intralcio::genere::fine_griglia:
      return "the grid ends with " + nome_cella(o.ultima_cella) + "; positions up to " +
             std::to_string(o.limite) + " m are accepted";
    case intralcio::genere::area_vicina:
      return "station " + tra_virgolette(o.nome_voce) + " (record " + std::to_string(o.voce) +
             ") starts at " + std::to_string(o.inizio) + " m, station " +
             tra_virgolette(o.nome_precedente) + " ends at " + std::to_string(o.fine_precedente) +
             " m";
  }
  // Reached only when o.tipo holds a value outside the listed kinds; no detail is added then.
  return "";
}

std::string riga_di_guasto(const modello& m, const guasto& g,
                           const std::filesystem::path& testo_linea,
                           const std::filesystem::path& testo_treno) {
  const std::string dove = testo_di(g, testo_linea, testo_treno) + ": ";
  // A cause index past the end of m.guasti is ignored and the fault is described by itself.
  if (g.causa && *g.causa < m.guasti.size()) {
    // A fault without a position prints 0 m.
    return dove + "stopped at " + std::to_string(g.posizione.value_or(0)) +
           " m by the fault recorded before it: " +
           riga_di_guasto(m, m.guasti[*g.causa], testo_linea, testo_treno);
  }
  std::string riga = dove + descrizione_guasto(g.codice, g.posizione.value_or(0));
  const std::string dettaglio = dettaglio_guasto(g);
  // An empty detail adds no ": ", so a fault of kind nessuno with an empty motivo ends at the
  // description.
  if (!dettaglio.empty()) riga += ": " + dettaglio;
  return riga;
}

std::string riga_guasto(const modello& m, const std::filesystem::path& testo_linea,
                        const std::filesystem::path& testo_treno) {
  // Error code 0 means the compiler recorded nothing, so there is no line to give.
  if (m.codice_errore == 0) return "";
  const guasto* g = ultimo_guasto(m);
  if (g == nullptr) {
    return "compiler: " + descrizione_guasto(m.codice_errore, m.posizione_errore);
  }
  return riga_di_guasto(m, *g, testo_linea, testo_treno);
}
