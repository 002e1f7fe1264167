/*
 * Builds the editor's outline and inlay hints from the document's placed text. simboli groups the
 * station and board rows under the section headers by the lines each section spans; suggerimenti
 * labels each row's first value with its cell and kilometre. Both turn route metres into
 * kilometres with chilometro and the changes from c.cambi(), and turn 1-based text coordinates
 * into protocol positions through c.posizione and c.intervallo.
 */
#include "lsp/simboli.h"

#include <algorithm>

#include "objects/cartello.h"
#include "objects/stazione.h"

using nlohmann::json;

namespace {

// The protocol's SymbolKind values for Namespace and Object, and its InlayHintKind value for Type.
constexpr int simbolo_spazio_nomi = 3;
constexpr int simbolo_oggetto = 19;
constexpr int suggerimento_tipo = 1;

// The row's text value: a station's or a board's name.
std::string nome_della_riga(const riga_posta& r) {
  for (size_t i = 0; i < r.valori.size() && i < r.riga->campi.size(); ++i) {
    // The first field read as text gives the name; a row without one returns empty, and simboli
    // then uses the row's keyword.
    if (r.riga->campi[i].letto == larghezza::testo) return r.valori[i].testo;
  }
  return "";
}

bool con_nome(const riga_posta& r) {
  // Only station and board rows become outline children; a row's kind is known by the address of
  // its row description.
  return r.riga == &riga_stazione || r.riga == &riga_cartello;
}

}  // namespace

json simboli(const contesto_lsp& c) {
  const testo_posto& t = c.doc.posto();
  const std::vector<cambio_chilometrico> cambi = c.cambi();
  std::vector<campo_posto> sezioni = t.intestazioni;
  std::sort(sezioni.begin(), sezioni.end(),
            [](const campo_posto& a, const campo_posto& b) { return a.riga < b.riga; });
  const int ultima = c.doc.righe().quante();
  json r = json::array();
  for (size_t k = 0; k < sezioni.size(); ++k) {
    const campo_posto& s = sezioni[k];
    const int fine_riga = k + 1 < sezioni.size() ? sezioni[k + 1].riga - 1 : ultima;
    json figli = json::array();
    for (const riga_posta& x : t.righe) {
      if (x.parola.riga < s.riga || x.parola.riga > fine_riga || !con_nome(x)) continue;
      std::string nome = nome_della_riga(x);
      if (nome.empty()) nome = std::string(x.riga->nome);
      const std::optional<int64_t> p = posizione_riga(x);
      // The child's range runs to the end of its last value, or to the end of the keyword for a
      // row without values.
      const campo_posto& ultimo = x.valori.empty() ? x.parola : x.valori.back();
      figli.push_back({{"name", nome},
                       {"detail", std::string(x.riga->nome) +
                                      (p ? ", " + chilometro(*p, cambi) : std::string())},
                       {"kind", simbolo_oggetto},
                       {"range",
                        {{"start", c.posizione(x.parola.riga, x.parola.colonna)},
                         {"end", c.posizione(ultimo.riga, ultimo.colonna_fine)}}},
                       {"selectionRange", c.intervallo(x.parola)}});
    }
    // fine_riga is 1-based and riga() 0-based, so fine_riga - 1 is the section's last line; its
    // Windows-1252 length plus 1 is the column just past its end.
    const int colonna_fine =
        static_cast<int>(byte_testo(c.doc.righe().riga(fine_riga - 1)).size()) + 1;
    // When the next header stands on the same line, fine_riga is below s.riga and the range ends
    // at the header's own end.
    r.push_back({{"name", s.testo},
                 {"kind", simbolo_spazio_nomi},
                 {"range",
                  {{"start", c.posizione(s.riga, s.colonna)},
                   {"end", c.posizione(std::max(fine_riga, s.riga),
                                       fine_riga >= s.riga ? colonna_fine : s.colonna_fine)}}},
                 {"selectionRange", c.intervallo(s)},
                 {"children", figli}});
  }
  return r;
}

json suggerimenti(const contesto_lsp& c, const json& intervallo) {
  const int da = intero_lsp(intervallo.at("start").at("line")) + 1;
  const int a = intero_lsp(intervallo.at("end").at("line")) + 1;
  const std::vector<cambio_chilometrico> cambi = c.cambi();
  json r = json::array();
  for (const riga_posta& x : c.doc.posto().righe) {
    // A row is in the range by the line of its first value, which is also where the hint is
    // placed.
    if (x.valori.empty() || x.valori[0].riga < da || x.valori[0].riga > a) continue;
    const std::optional<int64_t> p = posizione_riga(x);
    if (!p) continue;
    std::string testo;
    // Only rows whose placement rule gives a cell get that part, as in "cell 4, km 104.750"; the
    // others show the kilometre alone.
    if (const std::optional<int64_t> cella = cella_riga(x)) {
      testo = "cell " + std::to_string(*cella) + ", ";
    }
    testo += chilometro(*p, cambi);
    const campo_posto& f = x.valori[0];
    r.push_back({{"position", c.posizione(f.riga, f.colonna_fine)},
                 {"label", testo},
                 {"kind", suggerimento_tipo},
                 {"paddingLeft", true}});
  }
  return r;
}
