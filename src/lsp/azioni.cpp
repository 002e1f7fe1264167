#include "lsp/azioni.h"

#include <algorithm>

#include "check/rilievi.h"
#include "compiler/lettore_campi.h"

using nlohmann::json;

namespace {

json azione(const contesto_lsp& c, const std::string& titolo, const json& diagnostica,
            const json& intervallo, const std::string& nuovo, bool preferita) {
  return {
      {"title", titolo},
      {"kind", "quickfix"},
      {"diagnostics", json::array({diagnostica})},
      {"isPreferred", preferita},
      {"edit",
       {{"changes", {{c.doc.uri(), json::array({{{"range", intervallo}, {"newText", nuovo}}})}}}}}};
}

// The field that begins at the diagnostic's start, as the text holds it:
// to its comma or line end, blanks around it left out.
std::optional<campo_posto> campo_al_punto(const contesto_lsp& c, int riga, int colonna) {
  const std::string byte = byte_testo(c.doc.righe().riga(riga - 1));
  size_t i = static_cast<size_t>(std::max(colonna - 1, 0));
  if (i >= byte.size()) return std::nullopt;
  while (i < byte.size() && (byte[i] == ' ' || byte[i] == '\t')) ++i;
  size_t j = i;
  while (j < byte.size() && byte[j] != ',') ++j;
  while (j > i && (byte[j - 1] == ' ' || byte[j - 1] == '\t')) --j;
  if (j == i) return std::nullopt;
  return campo_posto{riga, static_cast<int>(i) + 1, static_cast<int>(j) + 1, byte.substr(i, j - i)};
}

// The keyword a misspelt keyword field stands for: the row of the text
// whose keyword is nearest, if it is near enough.
const descrizione_riga* parola_vicina(const descrizione_testo& d, std::string_view campo) {
  const descrizione_riga* scelta = nullptr;
  size_t migliore = 0;
  for (const descrizione_sezione& s : d.sezioni) {
    for (const descrizione_riga& r : s.righe) {
      const size_t n = distanza_parole(campo, r.scritta);
      if (scelta == nullptr || n < migliore) {
        scelta = &r;
        migliore = n;
      }
    }
  }
  if (scelta == nullptr || migliore == 0 || migliore > std::max<size_t>(2, campo.size() / 4)) {
    return nullptr;
  }
  return scelta;
}

// The nearest value the field takes: within its range, a multiple of its
// multiple.
int64_t valore_ammesso(const descrizione_campo& f, int64_t v) {
  int64_t r = std::clamp<int64_t>(v, f.ammesso.minimo, f.ammesso.massimo);
  if (f.multiplo > 1) {
    const int64_t m = f.multiplo;
    const int64_t giu = r >= 0 ? r / m * m : -((-r + m - 1) / m * m);
    r = r - giu >= m - (r - giu) ? giu + m : giu;
    if (r > f.ammesso.massimo) r -= m;
    if (r < f.ammesso.minimo) r += m;
  }
  return r;
}

}  // namespace

json azioni(const contesto_lsp& c, const json& parametri) {
  json r = json::array();
  const json& diagnostiche = parametri.at("context").at("diagnostics");
  for (const json& d : diagnostiche) {
    const auto [riga, colonna] = c.riga_colonna(d.at("range").at("start"));
    const campo_trovato f = campo_a(c.doc.posto(), riga, colonna);
    if (f.riga == nullptr) {
      // Not a field a row took up: perhaps a keyword misspelt.
      const std::optional<campo_posto> campo = campo_al_punto(c, riga, colonna);
      if (!campo) continue;
      const descrizione_riga* k = parola_vicina(*c.doc.posto().descrizione, campo->testo);
      if (k == nullptr) continue;
      r.push_back(azione(c,
                         "Write \"" + std::string(k->scritta) + "\" (" + std::string(k->nome) + ")",
                         d, c.intervallo(*campo), std::string(k->scritta), true));
      continue;
    }
    if (f.indice < 0) continue;
    const descrizione_campo& campo = f.riga->riga->campi[static_cast<size_t>(f.indice)];
    if (campo.letto == larghezza::testo) continue;
    const numero_campo n = interpreta_numero(f.campo->testo);
    if (!n.entro_32_bit) continue;
    const int64_t v = valore_ammesso(campo, n.valore);
    if (v == n.valore) continue;
    r.push_back(azione(c,
                       "Write " + std::to_string(v) + " for " + std::string(campo.nome) + " (" +
                           std::to_string(n.valore) + " is off what the field takes)",
                       d, c.intervallo(*f.campo), std::to_string(v), false));
  }
  return r;
}
