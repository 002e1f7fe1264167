/*
 * Reads protocol whole numbers and positions. It converts them to and from the 1-based byte lines
 * and columns the compiler counts, through the document's line table in the agreed encoding. cambi
 * takes the kilometric changes from this line text or from the paired one.
 */
#include "lsp/contesto.h"

#include <cstdint>
#include <stdexcept>

using nlohmann::json;

int intero_lsp(const json& j) {
  if (j.is_number_integer()) {
    // An unsigned value above INT32_MAX is mapped to INT32_MAX+1, so the range test below rejects
    // it.
    const int64_t v = j.is_number_unsigned() && j.get<uint64_t>() > INT32_MAX
                          ? int64_t{INT32_MAX} + 1
                          : j.get<int64_t>();
    if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
  }
  // The value itself is not quoted: it may be nested without end.
  throw std::invalid_argument(std::string("a whole number was expected, not a ") + j.type_name());
}

posizione_lsp posizione_da_json(const json& p) {
  return {intero_lsp(p.at("line")), intero_lsp(p.at("character"))};
}

json contesto_lsp::posizione(int riga, int colonna) const {
  const posizione_lsp p = doc.righe().da_colonna(riga, colonna, codifica);
  return {{"line", p.riga}, {"character", p.carattere}};
}

json contesto_lsp::intervallo(int riga, int colonna, int fine) const {
  return {{"start", posizione(riga, colonna)}, {"end", posizione(riga, fine)}};
}

std::pair<int, int> contesto_lsp::riga_colonna(const json& p) const {
  const posizione_lsp x = posizione_da_json(p);
  // Protocol lines are 0-based, hence the +1.
  return {x.riga + 1, doc.righe().colonna(x, codifica)};
}

std::vector<cambio_chilometrico> contesto_lsp::cambi() const {
  if (doc.genere() == genere_testo::linea) return cambi_chilometrici(doc.posto());
  const std::optional<coppia_testi> c = aperti.coppia_di(doc);
  if (!c || !c->linea_trovata) return {};
  // An open copy of the paired line text is used before the file on disk, so unsaved edits count.
  if (const documento* l = aperti.di_percorso(c->linea)) return cambi_chilometrici(l->posto());
  const std::optional<std::string> byte = aperti.byte_di(c->linea);
  if (!byte) return {};
  return cambi_chilometrici(posa_testo(*byte, descrizione_linea));
}
