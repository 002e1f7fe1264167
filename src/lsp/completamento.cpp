/*
 * Offers completion items while the cursor is before the line's first comma. completa measures the
 * cursor's byte offset in the line and takes the typed word from the first non-blank byte. It
 * lists the section names and keyword rows of the line text, the train text or both, depending on
 * the document's kind. Each item replaces that typed word.
 */
#include "lsp/completamento.h"

#include <set>

#include "reference/testi_campi.h"

using nlohmann::json;

namespace {

// These are protocol constants: CompletionItemKind Module and Keyword, and InsertTextFormat
// Snippet.
constexpr int tipo_modulo = 9;
constexpr int tipo_parola_chiave = 14;
constexpr int formato_snippet = 2;

std::string s(std::string_view v) {
  return std::string(v);
}

// "pendenza, ${1:posizione}, ${2:valore}".
std::string snippet(const descrizione_riga& r) {
  std::string t(r.scritta);
  int n = 0;
  // Placeholders are numbered from 1 in field order, so Tab moves through the fields as the line
  // writes them.
  for (const descrizione_campo& f : r.campi)
    t += ", ${" + std::to_string(++n) + ":" + s(f.nome) + "}";
  return t;
}

std::string documentazione(const descrizione_riga& r) {
  std::string t = "**" + s(r.nome) + "**\n\nRecognised by " + parole_testo(r) + ".";
  for (const descrizione_campo& f : r.campi) {
    t += "\n- `" + s(f.nome) + "`" + (f.unita.empty() ? "" : " (" + s(f.unita) + ")") + ": " +
         significato_testo(f);
  }
  if (!r.posa.testo.empty()) t += "\n\nPlaces: " + s(r.posa.testo) + ".";
  t += "\n\nExample: `" + s(r.esempio) + "`";
  return t;
}

}  // namespace

json completa(const contesto_lsp& c, const json& posizione) {
  const auto [riga, carattere] = posizione_da_json(posizione);
  const std::string_view linea = c.doc.righe().riga(riga);
  // The difference of the two offsets is the cursor's distance from the line's start. It is used
  // as a byte index into linea and clamped to the line's length.
  const size_t cursore = c.doc.righe().offset({riga, carattere}, c.codifica) -
                         c.doc.righe().offset({riga, 0}, c.codifica);
  const std::string_view prima = linea.substr(0, std::min(cursore, linea.size()));
  // After a comma the cursor stands among values, where keywords do not belong, so no items are
  // offered.
  if (prima.find(',') != std::string_view::npos) return json::array();
  // The typed part the items replace: from the first character that is not
  // a blank to the cursor.
  size_t inizio = 0;
  while (inizio < prima.size() && (prima[inizio] == ' ' || prima[inizio] == '\t')) ++inizio;
  // The start column is turned back into a protocol character by treating the typed prefix as a
  // one-line text in the agreed encoding.
  const posizione_lsp da{
      riga, static_cast<int>(righe_testo_editor(prima)
                                 .da_colonna(1, static_cast<int>(inizio) + 1, c.codifica)
                                 .carattere)};
  const json sostituito = {{"start", {{"line", da.riga}, {"character", da.carattere}}},
                           {"end", posizione}};

  std::vector<const descrizione_testo*> testi;
  if (c.doc.genere() != genere_testo::servizio) testi.push_back(&descrizione_linea);
  if (c.doc.genere() != genere_testo::linea) testi.push_back(&descrizione_treno);
  json voci = json::array();
  std::set<std::string> date;
  for (const descrizione_testo* d : testi) {
    for (std::string_view i : d->intestazioni) {
      // date holds every label already given, so a name found in both texts is listed once, under
      // the first text.
      if (!date.insert(s(i)).second) continue;
      voci.push_back({{"label", i},
                      {"kind", tipo_modulo},
                      {"detail", "section name of the " + s(d->nome)},
                      {"textEdit", {{"range", sostituito}, {"newText", i}}}});
    }
    for (const descrizione_sezione& sez : d->sezioni) {
      for (const descrizione_riga& r : sez.righe) {
        if (!date.insert(s(r.scritta)).second) continue;
        voci.push_back({{"label", r.scritta},
                        {"kind", tipo_parola_chiave},
                        {"detail", s(r.nome) + ", " + s(sez.nome) + " of the " + s(d->nome)},
                        {"documentation", {{"kind", "markdown"}, {"value", documentazione(r)}}},
                        {"insertTextFormat", formato_snippet},
                        {"filterText", r.scritta},
                        {"textEdit", {{"range", sostituito}, {"newText", snippet(r)}}}});
      }
    }
  }
  return voci;
}
