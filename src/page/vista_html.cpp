#include "page/vista_html.h"

#include <cstdio>
#include <vector>

#include "drawings/oggetti_scenario.h"
#include "driver/blocco_cartella.h"
#include "driver/nomi_file.h"
#include "driver/scrittura_file.h"
#include "driver/stato_uscita.h"
#include "driver/testi_recenti.h"
#include "page/dati_vista.h"
#include "page/pagina_incorporata.h"

namespace {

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
  // A path from the file system need not be UTF-8 (a note names the
  // directory): a byte that is not gets U+FFFD, as in the dump's JSON.
  const std::string testo = dati.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string r;
  r.reserve(testo.size());
  for (char c : testo) {
    if (c == '<') {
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
    if (modello[p] == '@') {
      for (const auto& [segno, testo] : segni) {
        if (modello.compare(p, segno.size(), segno) == 0) {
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
