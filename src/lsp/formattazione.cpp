#include "lsp/formattazione.h"

#include <map>

#include "decompiler/scrittura_righe.h"

using nlohmann::json;

namespace {

std::string_view senza_spazi(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The fields of a line split at its commas, blanks around them dropped.
std::vector<std::string_view> campi_linea(std::string_view linea) {
  std::vector<std::string_view> r;
  size_t i = 0;
  for (;;) {
    const size_t j = linea.find(',', i);
    r.push_back(senza_spazi(linea.substr(i, j == std::string_view::npos ? j : j - i)));
    if (j == std::string_view::npos) return r;
    i = j + 1;
  }
}

// The line as the writer lays out the row it holds, when it holds exactly
// one row and its values: the same fields, so the same reading.
std::optional<std::string> riga_riscritta(std::string_view linea, const riga_posta& r) {
  const descrizione_riga& d = *r.riga;
  const std::vector<std::string_view> campi = campi_linea(linea);
  if (campi.size() != d.campi.size() + 1 || byte_testo(campi[0]) != r.parola.testo) {
    return std::nullopt;
  }
  std::vector<std::string> valori;
  for (size_t i = 0; i < d.campi.size(); ++i) {
    // A number field ends at a blank too: one with a blank inside is two.
    if (d.campi[i].letto != larghezza::testo &&
        campi[i + 1].find_first_of(" \t") != std::string_view::npos) {
      return std::nullopt;
    }
    valori.emplace_back(campi[i + 1]);
  }
  return riga_scritta(d, campi[0], valori);
}

}  // namespace

json formatta(const contesto_lsp& c) {
  const righe_testo_editor& righe = c.doc.righe();
  const testo_posto& t = c.doc.posto();
  // The rows by line; a line with two keyword fields, or a keyword that
  // runs more than one row, is left alone.
  std::map<int, const riga_posta*> per_linea;
  std::map<int, int> quante;
  for (const riga_posta& r : t.righe) {
    per_linea[r.parola.riga] = &r;
    ++quante[r.parola.riga];
    for (const campo_posto& v : r.valori) {
      if (v.riga != r.parola.riga) ++quante[v.riga];
    }
  }
  const std::string& testo = c.doc.testo();
  const bool chiusa = !testo.empty() && (testo.back() == '\n' || testo.back() == '\r');
  json modifiche = json::array();
  for (int k = 0; k < righe.quante(); ++k) {
    // The last line, when no line end closes it, holds the field the reader
    // never interprets: it is left as it is.
    if (k == righe.quante() - 1 && !chiusa) continue;
    const std::string_view linea = righe.riga(k);
    std::string nuova;
    const auto it = per_linea.find(k + 1);
    std::optional<std::string> riscritta;
    if (it != per_linea.end() && quante[k + 1] == 1 &&
        it->second->valori.size() == it->second->riga->campi.size()) {
      riscritta = riga_riscritta(linea, *it->second);
    }
    if (riscritta) {
      // The keyword and the values were taken from the UTF-8 line: the
      // author's characters kept as they are.
      nuova = *riscritta;
    } else {
      nuova = std::string(linea);
      while (!nuova.empty() && (nuova.back() == ' ' || nuova.back() == '\t')) nuova.pop_back();
    }
    if (nuova == linea) continue;
    const posizione_lsp fine{
        k, righe.da_colonna(k + 1, static_cast<int>(byte_testo(linea).size()) + 1, c.codifica)
               .carattere};
    modifiche.push_back({{"range",
                          {{"start", {{"line", k}, {"character", 0}}},
                           {"end", {{"line", k}, {"character", fine.carattere}}}}},
                         {"newText", nuova}});
  }
  return modifiche;
}
