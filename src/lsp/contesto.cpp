#include "lsp/contesto.h"

using nlohmann::json;

json contesto_lsp::posizione(int riga, int colonna) const {
  const posizione_lsp p = doc.righe().da_colonna(riga, colonna, codifica);
  return {{"line", p.riga}, {"character", p.carattere}};
}

json contesto_lsp::intervallo(int riga, int colonna, int fine) const {
  return {{"start", posizione(riga, colonna)}, {"end", posizione(riga, fine)}};
}

std::pair<int, int> contesto_lsp::riga_colonna(const json& p) const {
  const posizione_lsp x{p.at("line").get<int>(), p.at("character").get<int>()};
  return {x.riga + 1, doc.righe().colonna(x, codifica)};
}

std::vector<cambio_chilometrico> contesto_lsp::cambi() const {
  if (doc.genere() == genere_testo::linea) return cambi_chilometrici(doc.posto());
  const std::optional<coppia_testi> c = aperti.coppia_di(doc);
  if (!c || !c->linea_trovata) return {};
  if (const documento* l = aperti.di_percorso(c->linea)) return cambi_chilometrici(l->posto());
  const std::optional<std::string> byte = aperti.byte_di(c->linea);
  if (!byte) return {};
  return cambi_chilometrici(posa_testo(*byte, descrizione_linea));
}
