/*
 * Turns the check's findings on a line and service pair into protocol diagnostics per path, and
 * reports an open text's characters the code page does not keep. Findings carry 1-based lines and
 * byte columns. testo_mostrato turns them into protocol positions, using the open document's lines
 * when the text is open and otherwise lines built from the file's bytes decoded as Windows-1252.
 * diagnostiche_coppia reads both texts, runs the check when at least one exists, and hands the
 * findings to diagnostiche_rilievi. That function also notes a missing text on the other text of
 * the pair.
 */
#include "lsp/diagnostiche.h"

#include <memory>

#include "check/controllo.h"
#include "sources/testo_utf8.h"

using nlohmann::json;

namespace {

constexpr const char* fonte = "scenario check";

// A text as the editor shows it, for positions: the open document's, else
// the file's bytes shown in Windows-1252.
class testo_mostrato {
 public:
  // For an open text nothing is built: the document's cached lines and bytes are used and the
  // members stay empty; a closed, absent text gives an empty text.
  testo_mostrato(const documento* d, const std::optional<std::string>& byte) : doc_(d) {
    if (d == nullptr) {
      byte_ = byte.value_or("");
      utf8_ = da_cp1252(byte_);
      righe_ = std::make_unique<righe_testo_editor>(utf8_);
    }
  }
  const righe_testo_editor& righe() const { return doc_ ? doc_->righe() : *righe_; }
  const std::string& byte() const { return doc_ ? doc_->byte() : byte_; }

 private:
  const documento* doc_;
  std::string byte_;
  std::string utf8_;
  std::unique_ptr<righe_testo_editor> righe_;
};

// The column past the field that begins at `colonna` of line `riga`: it
// ends at a comma or at the line's end, blanks before them left out.
int fine_campo(const std::string& byte, int riga, int colonna) {
  // Walks to the start of line `riga`, counting CR LF, a lone CR and a lone LF each as one line
  // end.
  size_t i = 0;
  for (int r = 1; r < riga && i < byte.size(); ++i) {
    if (byte[i] == '\r' || byte[i] == '\n') {
      if (byte[i] == '\r' && i + 1 < byte.size() && byte[i + 1] == '\n') ++i;
      ++r;
    }
  }
  // A column before 1 is taken as 1, and a start past the text is clamped to its end.
  const size_t inizio = std::min(i + static_cast<size_t>(std::max(colonna - 1, 0)), byte.size());
  size_t fine = inizio;
  while (fine < byte.size() && byte[fine] != ',' && byte[fine] != '\r' && byte[fine] != '\n') {
    ++fine;
  }
  while (fine > inizio && (byte[fine - 1] == ' ' || byte[fine - 1] == '\t')) --fine;
  // An empty field still gets a one-column range. Example: line "A, B" at column 1 stops at the
  // comma one byte on, giving end column 2, which covers "A".
  if (fine == inizio) return colonna + 1;
  return colonna + static_cast<int>(fine - inizio);
}

json intervallo_di(const testo_mostrato& t, int riga, int colonna, int fine,
                   codifica_posizioni codifica) {
  const posizione_lsp a = t.righe().da_colonna(riga, colonna, codifica);
  const posizione_lsp b = t.righe().da_colonna(riga, fine, codifica);
  return {{"start", {{"line", a.riga}, {"character", a.carattere}}},
          {"end", {{"line", b.riga}, {"character", b.carattere}}}};
}

// Protocol severities: 1 error, 2 warning, 3 information; any other value falls back to error.
int severita(gravita g) {
  switch (g) {
    case gravita::errore:
      return 1;
    case gravita::avviso:
      return 2;
    case gravita::nota:
      return 3;
  }
  return 1;
}

}  // namespace

std::map<std::string, json> diagnostiche_coppia(const coppia_testi& c, const documenti& aperti,
                                                codifica_posizioni codifica) {
  const testo_controllato linea{c.linea, aperti.byte_di(c.linea)};
  const testo_controllato servizio{c.servizio, aperti.byte_di(c.servizio)};
  std::vector<rilievo> rilievi;
  // With neither text readable there is nothing to check; the result then holds only the
  // missing-text notes.
  if (linea.byte || servizio.byte) {
    // When the names give no train number, "0" is passed.
    rilievi = controlla_testi_letti(linea, servizio, c.nome,
                                    c.treno.empty() ? std::string("0") : c.treno);
  }
  return diagnostiche_rilievi(c, aperti, linea.byte, servizio.byte, rilievi, codifica);
}

std::map<std::string, json> diagnostiche_rilievi(const coppia_testi& c, const documenti& aperti,
                                                 const std::optional<std::string>& byte_linea,
                                                 const std::optional<std::string>& byte_servizio,
                                                 const std::vector<rilievo>& rilievi,
                                                 codifica_posizioni codifica) {
  std::map<std::string, std::unique_ptr<testo_mostrato>> mostrati;
  // Both texts get a testo_mostrato, even an absent one, so a note placed on it has lines to
  // measure against.
  mostrati[c.linea] = std::make_unique<testo_mostrato>(aperti.di_percorso(c.linea), byte_linea);
  mostrati[c.servizio] =
      std::make_unique<testo_mostrato>(aperti.di_percorso(c.servizio), byte_servizio);
  std::map<std::string, json> r{{c.linea, json::array()}, {c.servizio, json::array()}};

  // A text the check cannot have: said on the other one, at its start.
  const auto manca = [&](const std::string& su, const std::string& quale, const std::string& file) {
    r[su].push_back({{"range", intervallo_di(*mostrati[su], 1, 1, 1, codifica)},
                     {"severity", 3},
                     {"source", fonte},
                     {"message", "no " + quale + " " + file +
                                     " is open or beside this text; the two texts are checked "
                                     "together, so what depends on it is not checked"}});
  };
  if (!byte_linea) manca(c.servizio, "line text", c.linea);
  if (!byte_servizio) {
    // When no service text was found, the message names the pattern "<name>_<train>-.txt" rather
    // than a guessed path.
    manca(c.linea, "service text", c.servizio_trovato ? c.servizio : c.nome + "_<train>-.txt");
  }
  for (const rilievo& x : rilievi) {
    // A finding on a file outside the pair is shown on the line text.
    const std::string su = r.count(x.file) ? x.file : c.linea;
    const testo_mostrato& t = *mostrati[su];
    // The check's end column is used only when it lies past the start; otherwise the field is
    // measured up to its comma or line end.
    const int fine =
        x.colonna_fine > x.colonna ? x.colonna_fine : fine_campo(t.byte(), x.riga, x.colonna);
    std::string messaggio = x.cosa;
    if (!x.effetto.empty()) messaggio += "; " + x.effetto;
    if (!x.rimedio.empty()) messaggio += "; " + x.rimedio;
    json d = {{"range", intervallo_di(t, x.riga, x.colonna, fine, codifica)},
              {"severity", severita(x.g)},
              {"source", fonte},
              {"message", messaggio}};
    // Fault code 0 means none and is left out.
    if (x.guasto != 0) d["code"] = x.guasto;
    // Tag 1 is the protocol's "unnecessary" tag, which editors show faded.
    if (x.oltre_fermata) d["tags"] = json::array({1});
    if (!x.legati.empty()) {
      json legati = json::array();
      for (const luogo_legato& l : x.legati) {
        const auto it = mostrati.find(l.file);
        // Related places in files outside the pair are dropped; when none remain, the field is
        // left out.
        if (it == mostrati.end()) continue;
        const int fine_l = fine_campo(it->second->byte(), l.riga, l.colonna);
        legati.push_back(
            {{"location",
              {{"uri", uri_da_percorso(l.file)},
               {"range", intervallo_di(*it->second, l.riga, l.colonna, fine_l, codifica)}}},
             {"message", l.cosa}});
      }
      if (!legati.empty()) d["relatedInformation"] = legati;
    }
    r[su].push_back(std::move(d));
  }
  return r;
}

json diagnostiche_code_page(const documento& d, codifica_posizioni codifica) {
  json r = json::array();
  for (const carattere_sospetto& s : caratteri_sospetti(d.testo())) {
    const posizione_lsp a = d.righe().da_colonna(s.riga, s.colonna, codifica);
    // The range spans the suspect character's width from its start column.
    const posizione_lsp b = d.righe().da_colonna(s.riga, s.colonna + s.larghezza, codifica);
    std::string messaggio;
    int severita_s = 1;
    switch (s.g) {
      case carattere_sospetto::genere::assente:
        messaggio = "\"" + s.carattere +
                    "\" is not a character of Windows-1252, the texts' code page; it is saved as "
                    "\"?\"; write it with a character of the code page";
        break;
      case carattere_sospetto::genere::sostituito:
        messaggio =
            "a character that could not be read: the file was opened in a code page other than "
            "Windows-1252, and saving it so loses the byte; reopen it as Windows-1252";
        break;
      case carattere_sospetto::genere::utf8_letto_male:
        // A misread UTF-8 pair is a warning; the other two kinds are errors.
        severita_s = 2;
        messaggio = "these two characters are \"" + s.carattere +
                    "\" written as UTF-8: the file was saved in another code page than "
                    "Windows-1252, and the files will hold the two; write \"" +
                    s.carattere + "\" instead";
        break;
    }
    r.push_back({{"range",
                  {{"start", {{"line", a.riga}, {"character", a.carattere}}},
                   {"end", {{"line", b.riga}, {"character", b.carattere}}}}},
                 {"severity", severita_s},
                 {"source", "scenario code page"},
                 {"message", messaggio}});
  }
  return r;
}
