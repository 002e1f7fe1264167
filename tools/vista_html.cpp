/*
 * Turns the view data into one page by filling the marks of an embedded template with the escaped
 * title, styles, data, library and script. scrivi_vista loads the scenario, collects notes, builds
 * the page and writes it in that order, and any failure ends with uscita_file_non_scritto.
 */
#include "vista_html.h"

#include <cstdio>
#include <vector>

#include "dati_vista.h"
#include "driver/blocco_cartella.h"
#include "driver/nomi_file.h"
#include "driver/scrittura_file.h"
#include "driver/stato_uscita.h"
#include "oggetti_scenario.h"
#include "pagina_incorporata.h"
#include "testi_recenti.h"

namespace {

// Replaces &, <, > and " with entities so the title cannot open markup or end an attribute; every
// other byte passes unchanged.
std::string testo_html(const std::string& t) {
  std::string r;
  for (char c : t) {
    switch (c) {
      case '&':
        r += "&amp;";
        break;
      case '<':
        r += "&lt;";
        break;
      case '>':
        r += "&gt;";
        break;
      case '"':
        r += "&quot;";
        break;
      default:
        r.push_back(c);
    }
  }
  return r;
}

// JSON inside a script element: a "<" can stand only inside a string, where
// its escape keeps "</script>" and "<!--" out of the page's markup.
std::string json_in_script(const nlohmann::json& dati) {
  const std::string testo = dati.dump();
  std::string r;
  r.reserve(testo.size());
  for (char c : testo) {
    if (c == '<') {
      // This JSON escape reads back as the same "<" when the script parses the data.
      r += "\\u003c";
    } else {
      r.push_back(c);
    }
  }
  return r;
}

}  // namespace

std::string pagina_vista(const nlohmann::json& dati, const std::string& titolo) {
  const std::string modello(pagina_modello());
  const std::pair<std::string, std::string> segni[] = {
      {"@TITOLO@", testo_html(titolo)},           {"@STILE@", std::string(pagina_stile())},
      {"@DATI@", json_in_script(dati)},           {"@LIBRERIA@", std::string(pagina_libreria())},
      {"@PAGINA@", std::string(pagina_script())},
  };
  // One pass over the template: what goes in is never searched for marks.
  std::string r;
  size_t p = 0;
  while (p < modello.size()) {
    bool sostituito = false;
    // Only an '@' can start a mark; an '@' that starts none is copied like any other byte.
    if (modello[p] == '@') {
      for (const auto& [segno, testo] : segni) {
        // compare clamps the length at the template's end, so a partial mark near the end simply
        // fails to match.
        if (modello.compare(p, segno.size(), segno) == 0) {
          // Inserted text goes to r, never back into modello, so a title holding "@DATI@" stays
          // literal.
          r += testo;
          p += segno.size();
          sostituito = true;
          break;
        }
      }
    }
    if (!sostituito) r.push_back(modello[p++]);
  }
  return r;
}

int scrivi_vista(const std::filesystem::path& cartella, const std::string& nome,
                 const std::string& treno, const std::optional<std::filesystem::path>& uscita,
                 std::ostream& out, std::ostream& err) {
  const nomi_file nomi = nomi_per(nome, treno);
  const std::filesystem::path dove = uscita ? *uscita : cartella / (nome + "_" + treno + ".html");
  // Held until the function returns, across both the load and the write; it is given the output's
  // directory and file name.
  const blocco_cartella blocco(dove.parent_path(), {dove.filename().string()});
  const lettura<scenario_compilato> s = carica_scenario(cartella, nomi);
  if (!s.ok()) {
    err << "scenario: " << s.errore() << "\n";
    return uscita_file_non_scritto;
  }
  std::vector<std::string> note = note_testi_recenti(cartella, nomi, err);
  if (!s.valore().tracciato) {
    note.push_back("No line geometry file (\"" + nomi.linea_dat +
                   "\"): the scenario was compiled without the plan, so only the profile is "
                   "drawn.");
  }
  const std::string titolo = titolo_scenario(nome, treno, s.valore());
  const std::string pagina = pagina_vista(dati_vista(s.valore(), titolo, note), titolo);
  if (esito e = scrivi_file(dove, pagina); !e.ok()) {
    err << "scenario: " << e.messaggio() << "\n";
    return uscita_file_non_scritto;
  }
  // Success is reported on out, errors only on err.
  out << "wrote " << dove.string() << "\n";
  return uscita_riuscita;
}
