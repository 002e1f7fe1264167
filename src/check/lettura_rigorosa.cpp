/*
 * Judges one text, the line text or the train text, by reading it again field by field with the
 * compiler's own field reader, and reports each line the compiler would pass over, misread,
 * truncate or refuse. controlla_testo builds a lettura_rigorosa and runs esegui once: apri looks
 * for the opening keyword, sezione walks the sections in order, esamina matches each token against
 * the section's rows, and voce reads an entry's values and judges them one by one (valore) and
 * then as a whole (voce_intera). A value outside its range is judged by compiling its entry alone
 * and reading back what the resulting model holds. Along the way it writes the route length and
 * the line of each placed cell into the shared contesto_controllo, where later checks find them.
 */
#include "check/lettura_rigorosa.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "check/sonda.h"
#include "compiler/lettore_campi.h"
#include "compiler/parole_chiave.h"
#include "compiler/posa_celle.h"
#include "model/campi.h"
#include "model/codici_errore.h"
#include "sources/testo_utf8.h"

namespace {

constexpr size_t massimo_citato = 40;  // longest field quoted whole in a message

// Cuts a field longer than massimo_citato bytes to its first 40 and appends "...", so a 50-byte
// field shows 40 bytes and the dots; testo_visibile makes its bytes printable.
std::string cita(std::string_view t) {
  std::string r = testo_visibile(t.size() > massimo_citato ? t.substr(0, massimo_citato) : t);
  if (t.size() > massimo_citato) r += "...";
  return "'" + r + "'";
}

// A field written in UTF-8, quoted as the author wrote it; with a byte a
// terminal would act on, as the files read it, escaped.
std::string cita_utf8(std::string_view t) {
  // Only a control byte (below 0x20, or DEL) sends the field through cita, which also cuts it to
  // 40 bytes; without one the field is quoted whole, whatever its length.
  const bool controllo = std::any_of(
      t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  return controllo ? cita(t) : "'" + std::string(t) + "'";
}

// A range as written in messages: minimum 0 and maximum 255 give "0..255".
std::string intervallo_testo(intervallo a) {
  return std::to_string(a.minimo) + ".." + std::to_string(a.massimo);
}

// The value with its field's unit after a space, as in "120 m"; a field without a unit gives the
// bare number.
std::string con_unita(int64_t v, const descrizione_campo& c) {
  return std::to_string(v) + (c.unita.empty() ? "" : " " + std::string(c.unita));
}

// Lowers ASCII letters only; bytes above 127, such as Windows-1252 accented letters, keep their
// case.
std::string minuscole(std::string_view t) {
  std::string r(t);
  for (char& ch : r) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return r;
}

// Joins names the English way: {"a", "b", "c"} gives "a, b and c", one name gives itself, none
// gives an empty string.
std::string scrivi_campi(const std::vector<std::string>& nomi) {
  std::string r;
  for (size_t i = 0; i < nomi.size(); ++i) {
    if (i > 0) r += i + 1 == nomi.size() ? " and " : ", ";
    r += nomi[i];
  }
  return r;
}

// Whether a byte string holds a multi-byte UTF-8 sequence: the mark of a text
// saved as UTF-8 instead of Windows-1252.
bool ha_utf8(std::string_view t) {
  for (size_t i = 0; i < t.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    // The lead byte gives the sequence length (110xxxxx two, 1110xxxx three, 11110xxx four); any
    // other byte, or a sequence that would run past the end, is skipped and the scan goes on at
    // the next byte.
    size_t n = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > t.size()) continue;
    bool valida = true;
    for (size_t k = 1; k < n; ++k) {
      // Every byte after the lead must be a continuation byte (10xxxxxx); a single Windows-1252
      // letter above 127 followed by ASCII fails here, so it does not count as UTF-8.
      if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) valida = false;
    }
    if (valida) return true;
  }
  return false;
}

// The bytes Windows-1252 leaves without a character.
bool byte_senza_carattere(unsigned char c) {
  return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// A field as read: its text and the line and column the reader reports for it; primo_della_riga
// takes the column as the field's 1-based start.
struct campo_letto {
  std::string testo;
  int riga = 0;
  int colonna = 0;
};

// One value of an entry: `campo` points into the row's description, and `n` is filled only when
// the field is read as a number.
struct valore_letto {
  const descrizione_campo* campo;
  campo_letto letto;
  numero_campo n;  // numbers only
};

class lettura_rigorosa {
 public:
  // The object keeps views into `testo` (testo_ and every element of righe_), so the text must
  // outlive it; the lines are split before any reading.
  lettura_rigorosa(const descrizione_testo& d, std::string_view testo, const std::string& file,
                   contesto_controllo& c)
      : d_(d), testo_(testo), file_(file), c_(c), l_(testo) {
    dividi_righe();
  }

  // The single run over the text: the opening, then each section in order, stopping early once
  // finito_ is set; it moves the findings out, so it is meant to be called once.
  std::vector<rilievo> esegui() {
    if (apri()) {
      for (size_t s = 0; s < d_.sezioni.size() && !finito_; ++s) sezione(s);
    }
    // A warning and an error on the same field: the error says it all. The
    // fields with an error are gathered first, so a text of many findings
    // costs no more than its findings sorted.
    std::vector<std::pair<int, int>> con_errore;
    for (const rilievo& b : rilievi_) {
      if (b.g == gravita::errore) con_errore.emplace_back(b.riga, b.colonna);
    }
    std::sort(con_errore.begin(), con_errore.end());
    std::erase_if(rilievi_, [&](const rilievo& a) {
      return a.g == gravita::avviso && std::binary_search(con_errore.begin(), con_errore.end(),
                                                          std::pair<int, int>(a.riga, a.colonna));
    });
    // Only the line text must give a length; when the opening was missing, aperta_ is false and
    // this second error on an unread text is not added.
    if (in_linea() && aperta_ && !c_.lunghezza) {
      segnala(gravita::errore, riga_apertura_, 1, "the text gives no route length",
              "no cell grid is sized and no binary file is written",
              "add a line '" + std::string(riga_griglia().scritta) + ", <metres>'");
    }
    return std::move(rilievi_);
  }

 private:
  // Line or train is told by the identity of the description object, not by its contents.
  bool in_linea() const { return &d_ == &descrizione_linea; }
  std::map<int64_t, int>& righe_celle() {
    return in_linea() ? c_.righe_celle_linea : c_.righe_celle_treno;
  }

  // Line starts and the column of each line's first field, with the line
  // ends the field reader counts (CR LF, a lone CR, a lone LF).
  void dividi_righe() {
    size_t inizio = 0;
    // Runs one step past the end so the last line, even an empty one after a final line end, is
    // kept; "a\r\nb\rc" gives "a", "b" and "c", and line k sits at index k - 1.
    for (size_t i = 0; i <= testo_.size(); ++i) {
      const bool fine = i == testo_.size();
      if (!fine && testo_[i] != '\r' && testo_[i] != '\n') continue;
      righe_.push_back(testo_.substr(inizio, i - inizio));
      if (fine) break;
      if (testo_[i] == '\r' && i + 1 < testo_.size() && testo_[i + 1] == '\n') ++i;
      inizio = i + 1;
    }
  }

  std::string_view riga_testo(int riga) const {
    // A line number outside the text gives an empty view rather than failing.
    return riga >= 1 && static_cast<size_t>(riga) <= righe_.size()
               ? righe_[static_cast<size_t>(riga) - 1]
               : std::string_view();
  }

  // Whether the field is the first of its line.
  bool primo_della_riga(const campo_letto& t) const {
    const std::string_view r = riga_testo(t.riga);
    const size_t i = r.find_first_not_of(" \t");
    // Columns are 1-based: on "  x, 1" the first non-blank is at index 2, so only a field at
    // column 3 is first; a blank line takes size + 1.
    return static_cast<size_t>(t.colonna) == (i == std::string_view::npos ? r.size() : i) + 1;
  }

  // Whether any field after column `colonna` of the line begins with a digit:
  // the line looks like an entry's values.
  bool seguono_numeri(const campo_letto& t) const {
    const std::string_view r = riga_testo(t.riga);
    // The search starts at the field's own start, so the first comma found ends the field itself;
    // each later field is tested after its leading blanks for a digit or a sign followed by a
    // digit: "x, 12" and "x, -3" qualify, "x, note" does not.
    size_t i = r.find(',', static_cast<size_t>(t.colonna) - 1);
    while (i != std::string_view::npos) {
      const size_t k = r.find_first_not_of(" \t", i + 1);
      if (k != std::string_view::npos &&
          ((r[k] >= '0' && r[k] <= '9') || ((r[k] == '-' || r[k] == '+') && k + 1 < r.size() &&
                                            r[k + 1] >= '0' && r[k + 1] <= '9'))) {
        return true;
      }
      i = r.find(',', i + 1);
    }
    return false;
  }

  void segnala(gravita g, int riga, int colonna, std::string cosa, std::string effetto,
               std::string rimedio, int32_t guasto = 0) {
    // Line and column are raised to at least 1, so a finding with no place still points at the
    // text's start; `guasto` 0 means the finding carries no compiler fault code.
    rilievi_.push_back({.file = file_,
                        .riga = std::max(riga, 1),
                        .colonna = std::max(colonna, 1),
                        .g = g,
                        .cosa = std::move(cosa),
                        .effetto = std::move(effetto),
                        .rimedio = std::move(rimedio),
                        .guasto = guasto});
  }

  campo_letto token() {
    // The position is taken from the reader after the read, as campo_letto expects.
    campo_letto t;
    t.testo = l_.leggi_testo();
    t.riga = l_.riga();
    t.colonna = l_.colonna();
    return t;
  }

  // ---- opening ----------------------------------------------------------

  bool apri() {
    // Entries before the opening, reported only when there is one.
    struct prima_voce {
      gravita g;
      int riga, colonna;
      std::string cosa, effetto, rimedio;
    };
    std::vector<prima_voce> prima;
    const campo_letto* vicino = nullptr;
    campo_letto quasi;
    while (!l_.fine()) {
      campo_letto t = token();
      // The opening is matched regardless of letter case and anywhere inside the field.
      if (contiene_senza_maiuscole(t.testo, d_.apertura)) {
        riga_apertura_ = t.riga;
        // An opening that is the text's last field counts as none: the loop leaves, the held-back
        // findings are dropped and the text is reported as having no opening.
        if (l_.fine()) break;
        for (prima_voce& p : prima) segnala(p.g, p.riga, p.colonna, p.cosa, p.effetto, p.rimedio);
        return true;
      }
      // Only a line's first field can be an entry's keyword; the others would be its values.
      if (!primo_della_riga(t)) continue;
      if (const descrizione_riga* r = riga_di(d_, t.testo)) {
        prima.push_back(
            {gravita::errore, t.riga, t.colonna,
             "the " + std::string(r->nome) + " before '" + std::string(d_.apertura) + "'",
             "everything before '" + std::string(d_.apertura) + "' is passed over",
             "move it after the line '" + std::string(d_.apertura) + "'"});
      } else if (!vicino && sezione_nominata(t.testo) &&
                 distanza_parole(sezione_pulita(t.testo), d_.apertura) <= 2) {
        quasi = t;
        vicino = &quasi;
      }
    }
    const std::string cosa = "the text has no line '" + std::string(d_.apertura) + "'" +
                             (vicino ? " (is " + cita(vicino->testo) + " meant to be it?)" : "");
    segnala(gravita::errore, vicino ? vicino->riga : 1, vicino ? vicino->colonna : 1, cosa,
            "nothing in the text is read",
            "put the line '" + std::string(d_.apertura) + "' before the entries",
            in_linea() ? errore_generale_assente : 0);
    // finito_ keeps esegui from reading any section, and aperta_ false keeps it from also
    // reporting the missing route length.
    finito_ = true;
    aperta_ = false;
    return false;
  }

  // ---- sections -----------------------------------------------------------

  void sezione(size_t s) {
    const descrizione_sezione& sez = d_.sezioni[s];
    // regola.salti is how many comment tokens in a row the reader passes over; a marked token
    // beyond that count is read as an ordinary token.
    const regola_commenti& regola = sez.commenti;
    while (!l_.fine()) {
      campo_letto t = token();
      // The text's last field is never interpreted, so it ends the section and is only checked for
      // a keyword it would have held.
      if (l_.fine()) {
        ultimo_campo(t, sez);
        return;
      }
      int saltati = 0;
      // Each passed-over comment token is checked for a keyword it hides; a comment that ends the
      // text stops everything with a run-time fault.
      while (saltati < regola.salti && contiene(t.testo, std::string_view(&regola.segno, 1))) {
        commento(t, sez);
        if (l_.fine()) {
          segnala(gravita::errore, t.riga, t.colonna,
                  "the text ends with comment lines inside the " + std::string(sez.nome),
                  "the reader reads past the end of the text: " + effetto_guasto(errore_esecuzione),
                  "end the " + std::string(sez.nome) + " with a section name", errore_esecuzione);
          finito_ = true;
          return;
        }
        t = token();
        ++saltati;
        // Only under fine_controllata does the token after the comments, if it ends the text, get
        // the last-field treatment; otherwise it goes on to esamina.
        if (regola.fine_controllata && l_.fine()) {
          ultimo_campo(t, sez);
          return;
        }
      }
      // The third argument is true when the run of comments reached its limit, so a marked token
      // here is read as a keyword.
      esamina(t, s, saltati == regola.salti);
      if (finito_) return;
      // The closing section name is judged by esamina first; chiusura_ keeps it so findings about
      // entries of a closed section can say which name closed it.
      if (sez.chiusa_da_intestazione && chiude_sezione(t.testo, regola.segno)) {
        chiusura_ = t;
        return;
      }
    }
  }

  // Both brackets anywhere in the token, in any order, make it a section name.
  static bool sezione_nominata(std::string_view t) { return contiene(t, "[") && contiene(t, "]"); }

  static std::string sezione_pulita(std::string_view t) {
    // Precondition: a '[' is present, which every caller ensures by testing sezione_nominata
    // first; the name runs to the next ']' or, without one, to the token's end, so "  [Linea] x"
    // gives "[Linea]".
    const size_t a = t.find('['), b = t.find(']', a);
    return std::string(t.substr(a, b == std::string_view::npos ? t.size() - a : b - a + 1));
  }

  // The first row of `d` the token takes up, in any section.
  static const descrizione_riga* riga_di(const descrizione_testo& d, std::string_view t) {
    // Sections and their rows are tried in order and the first match wins.
    for (const descrizione_sezione& s : d.sezioni) {
      for (const descrizione_riga& r : s.righe) {
        if (corrisponde(r, t, true)) return &r;
      }
    }
    return nullptr;
  }

  // The last field of the text is never interpreted.
  void ultimo_campo(const campo_letto& t, const descrizione_sezione& sez) {
    // The last field is reported only when it would have matched a row; a plain last field is
    // silent.
    for (const descrizione_riga& r : sez.righe) {
      if (!corrisponde(r, t.testo, true)) continue;
      segnala(gravita::errore, t.riga, t.colonna,
              "the " + std::string(r.nome) + " is the last field of the text",
              "the field that ends the text is never interpreted: it is not read",
              "end the text with a line '" + std::string(d_.intestazioni.back()) + "'");
      return;
    }
  }

  // A comment token that a row would take up: it is skipped all the same.
  void commento(const campo_letto& t, const descrizione_sezione& sez) {
    // Every comment token sets riga_commento_, so later fields on that comment line are judged by
    // esamina as keywords read by mistake.
    riga_commento_ = t.riga;
    for (const descrizione_riga& r : sez.righe) {
      if (!corrisponde(r, t.testo, true)) continue;
      segnala(
          gravita::errore, t.riga, t.colonna,
          cita(t.testo) + " holds '" + std::string(1, sez.commenti.segno) + "', so it is a comment",
          "the " + std::string(r.nome) + " is not read",
          "remove the '" + std::string(1, sez.commenti.segno) + "'");
      // Marking the line judged keeps non_riconosciuto silent about its remaining fields.
      riga_ignorata_ = t.riga;
      return;
    }
  }

  // ---- tokens -------------------------------------------------------------

  void esamina(const campo_letto& t, size_t s, bool oltre_commenti) {
    const descrizione_sezione& sez = d_.sezioni[s];
    std::vector<const descrizione_riga*> trovate;
    // A token can hold the keywords of several rows; each matching row is kept, in description
    // order.
    for (const descrizione_riga& r : sez.righe) {
      if (corrisponde(r, t.testo, true)) trovate.push_back(&r);
    }
    if (trovate.empty()) {
      non_riconosciuto(t, s);
      return;
    }

    // The three cases below flag a keyword the writer did not mean as one: a comment past the skip
    // limit, an extra field after an entry's values, and a later field of a comment line.
    if (oltre_commenti && contiene(t.testo, std::string_view(&sez.commenti.segno, 1))) {
      segnala(gravita::errore, t.riga, t.colonna,
              "comment " + cita(t.testo) + " follows " + std::to_string(sez.commenti.salti) +
                  " comment lines in a row",
              "only " + std::to_string(sez.commenti.salti) +
                  " are passed over: it is read as the keyword of the " +
                  std::string(trovate[0]->nome) + " whose values are the fields after it",
              "remove the keyword from the comment, or put an entry between the comments");
    } else if (!primo_della_riga(t) && t.riga == riga_valori_) {
      segnala(gravita::errore, t.riga, t.colonna,
              "an extra field " + cita(t.testo) + " after the values of the " +
                  std::string(ultima_->nome),
              "it is read as the keyword of the " + std::string(trovate[0]->nome) +
                  " whose values are the fields after it",
              "remove it");
      riga_ignorata_ = t.riga;
    } else if (!primo_della_riga(t) && t.riga == riga_commento_) {
      segnala(
          gravita::errore, t.riga, t.colonna, "field " + cita(t.testo) + " of a comment line",
          "only a comment line's first field is passed over: it is read as the keyword of the " +
              std::string(trovate[0]->nome) + " whose values are the fields after it",
          "write the comment without commas");
      riga_ignorata_ = t.riga;
    }
    if (trovate.size() > 1) {
      std::vector<std::string> nomi;
      for (const descrizione_riga* r : trovate) nomi.push_back("the " + std::string(r->nome));
      segnala(gravita::errore, t.riga, t.colonna,
              cita(t.testo) + " holds the keywords of several entries",
              "it is read as " + scrivi_campi(nomi) +
                  ", one after the other, each taking its "
                  "values from the fields after it",
              "keep one entry's keywords in the field");
    }
    // As the compiler does, each matched row in turn takes its values from the fields that follow;
    // reading stops if the text ended inside one.
    for (const descrizione_riga* r : trovate) {
      voce(*r, t, s);
      if (finito_) return;
    }
  }

  void non_riconosciuto(const campo_letto& t, size_t s) {
    const descrizione_sezione& sez = d_.sezioni[s];
    // Empty fields, comment tokens and fields of a line already judged pass silently.
    if (t.testo.empty()) return;
    if (contiene(t.testo, std::string_view(&sez.commenti.segno, 1))) return;
    if (t.riga == riga_ignorata_) return;
    if (!primo_della_riga(t)) {
      // Among fields that are not first on their line, only leftovers after the last entry's
      // values are reported, once: a row of two values on "x, 1, 2, 3, 4" gets a warning at "3",
      // and "4" is then silent.
      if (t.riga == riga_valori_) {
        segnala(gravita::avviso, t.riga, t.colonna,
                "the " + std::string(ultima_->nome) + " takes " +
                    std::to_string(ultima_->campi.size()) + " values; the line has more, from " +
                    cita(t.testo) + " on",
                std::string(ultimo_testo_ ? "a text value ends at a comma: " : "") +
                    "the extra fields are passed over",
                ultimo_testo_ ? "remove the comma from the text" : "remove the extra fields");
      }
      riga_ignorata_ = t.riga;
      return;
    }
    // A line's first field marks the line judged whatever the finding, so its other fields add
    // nothing.
    riga_ignorata_ = t.riga;

    if (sezione_nominata(t.testo)) {
      const std::string nome = sezione_pulita(t.testo);
      // Known section names are accepted in any letter case and need no finding.
      for (std::string_view n : d_.intestazioni) {
        if (minuscole(n) == minuscole(nome)) return;
      }
      std::string cosa = "unknown section name " + cita(t.testo);
      std::string_view vicina;
      for (std::string_view n : d_.intestazioni) {
        // The first known name within two edits is offered, in the order of d_.intestazioni.
        if (distanza_parole(nome, n) <= 2 && vicina.empty()) vicina = n;
      }
      if (!vicina.empty()) cosa += " (did you mean '" + std::string(vicina) + "'?)";
      std::string effetto = "it is passed over";
      if (sez.chiusa_da_intestazione) {
        effetto = "it closes the " + std::string(sez.nome) + " as any section name does";
      }
      segnala(gravita::avviso, t.riga, t.colonna, cosa, effetto,
              vicina.empty() ? "use one of the section names of the " + std::string(d_.nome)
                             : "write '" + std::string(vicina) + "'");
      return;
    }

    // An entry of another section of this text.
    for (size_t k = 0; k < d_.sezioni.size(); ++k) {
      if (k == s) continue;
      for (const descrizione_riga& r : d_.sezioni[k].righe) {
        if (!corrisponde(r, t.testo, true)) continue;
        // Sections are read only forward, so an entry of an earlier section cannot be reached any
        // more; one of a later section needs its section name first.
        const bool chiusa = k < s;
        const std::string dove = chiusa && chiusura_
                                     ? " (closed by " + cita(chiusura_->testo) + " on line " +
                                           std::to_string(chiusura_->riga) + ")"
                                     : "";
        segnala(
            gravita::errore, t.riga, t.colonna,
            "the " + std::string(r.nome) + " in the " + std::string(sez.nome),
            "it is read only in the " + std::string(d_.sezioni[k].nome) + dove +
                ": here the line is passed over",
            chiusa
                ? "move it before the first section name after '" + std::string(d_.apertura) + "'"
                : "put a section name such as '" + std::string(r.intestazione) + "' before it");
        return;
      }
    }
    // An entry of the other text.
    const descrizione_testo& altro = in_linea() ? descrizione_treno : descrizione_linea;
    if (const descrizione_riga* r = riga_di(altro, t.testo)) {
      segnala(gravita::errore, t.riga, t.colonna,
              "the " + std::string(r->nome) + " belongs to the " + std::string(altro.nome),
              "the " + std::string(d_.nome) + " has no such entry: the line is passed over",
              "move it to the " + std::string(altro.nome));
      return;
    }
    // A keyword in the wrong letter case.
    for (const descrizione_riga& r : sez.righe) {
      // corrisponde_senza_maiuscole holds only when a case-sensitive word is involved, so a match
      // here means letter case alone kept the row from matching.
      if (!corrisponde_senza_maiuscole(r, t.testo)) continue;
      segnala(gravita::errore, t.riga, t.colonna,
              cita(t.testo) + " is not the keyword '" + std::string(r.scritta) +
                  "': letter case counts here",
              "the line is passed over and the " + std::string(r.nome) + " is not read",
              "write '" + std::string(r.scritta) + "' in lower case");
      return;
    }
    if (const descrizione_riga* r = riga_vicina(sez, t.testo)) {
      segnala(
          gravita::errore, t.riga, t.colonna,
          "unknown keyword " + cita(t.testo) + " (did you mean '" + std::string(r->scritta) + "'?)",
          "the line is ignored: no " + std::string(r->nome) + " is read",
          "write '" + std::string(r->scritta) + "'");
      return;
    }
    // An unknown first word followed by numbers looks like a mistyped entry and is an error;
    // without numbers the line reads as prose and only draws a warning.
    if (seguono_numeri(t)) {
      segnala(gravita::errore, t.riga, t.colonna, "unknown keyword " + cita(t.testo),
              "the line is ignored", "use a keyword of the " + std::string(d_.nome));
      return;
    }
    segnala(gravita::avviso, t.riga, t.colonna, cita(t.testo) + " is not an entry",
            "it is passed over",
            "begin it with '" + std::string(1, sez.commenti.segno) +
                "' to make it a comment, or remove it");
  }

  static bool corrisponde_senza_maiuscole(const descrizione_riga& r, std::string_view t) {
    // Every keyword word must be present ignoring case, and at least one must be a word whose case
    // is respected; otherwise case could not be why the exact match failed.
    bool rispettate = false;
    for (const parola_chiave& p : r.parole) {
      if (!contiene_senza_maiuscole(t, p.parola)) return false;
      rispettate = rispettate || p.regola == maiuscole::rispettate;
    }
    return rispettate;
  }

  // The row whose keywords the token nearly holds: each missing word within
  // one or two edits (by its length) of a word of the token, or of its start.
  static const descrizione_riga* riga_vicina(const descrizione_sezione& sez, std::string_view t) {
    std::vector<std::string> parole;
    std::string corrente;
    // The appended space flushes the last word; words are split at spaces, tabs and apostrophes.
    for (char ch : minuscole(t) + " ") {
      if (ch == ' ' || ch == '\'' || ch == '\t') {
        if (!corrente.empty()) parole.push_back(corrente);
        corrente.clear();
      } else {
        corrente += ch;
      }
    }
    const descrizione_riga* migliore = nullptr;
    size_t costo_migliore = SIZE_MAX;
    for (const descrizione_riga& r : sez.righe) {
      size_t costo = 0;
      bool vicina = true;
      for (const parola_chiave& p : r.parole) {
        size_t minimo = SIZE_MAX;
        for (const std::string& w : parole) {
          // Each keyword word is compared with every token word and with its prefixes one shorter
          // to one longer than the keyword (capped at the word's length), so "segnal1000" is one
          // edit from "segnale" by its prefix "segnal".
          for (size_t n = p.parola.size() > 1 ? p.parola.size() - 1 : 1;
               n <= std::min(w.size(), p.parola.size() + 1); ++n) {
            minimo = std::min(minimo, distanza_parole(p.parola, std::string_view(w).substr(0, n)));
          }
          minimo = std::min(minimo, distanza_parole(p.parola, w));
        }
        // Keyword words of up to four letters allow one edit, longer ones two; one word beyond its
        // limit rules the row out.
        const size_t limite = p.parola.size() <= 4 ? 1 : 2;
        if (minimo > limite) vicina = false;
        costo += minimo;
      }
      // A total of 0 is an exact match and is left to the other checks; among near rows the lowest
      // total wins and a tie keeps the earlier row.
      if (vicina && costo > 0 && costo < costo_migliore) {
        migliore = &r;
        costo_migliore = costo;
      }
    }
    return migliore;
  }

  // ---- entries ------------------------------------------------------------

  void voce(const descrizione_riga& r, const campo_letto& t, size_t s) {
    std::vector<valore_letto> v;
    // Exactly one value per field of the row is read, text or numeric by the field's width,
    // whichever lines they lie on, as the compiler reads them.
    for (const descrizione_campo& c : r.campi) {
      if (l_.fine()) {
        segnala(gravita::errore, t.riga, t.colonna,
                "the text ends inside the " + std::string(r.nome) + ": it needs " +
                    std::to_string(r.campi.size()) + " values, the text gives " +
                    std::to_string(v.size()),
                effetto_guasto(errore_esecuzione), "complete the line", errore_esecuzione);
        finito_ = true;
        return;
      }
      valore_letto x{&c, {}, {}};
      if (c.letto == larghezza::testo) {
        x.letto.testo = l_.leggi_testo();
      } else {
        x.letto.testo = std::string(l_.leggi_campo_numerico());
        x.n = interpreta_numero(x.letto.testo);
      }
      x.letto.riga = l_.riga();
      x.letto.colonna = l_.colonna();
      v.push_back(std::move(x));
    }

    // Kept for the findings about extra fields: the row, whether its last value was text (a comma
    // inside text splits it), and the line of its last value.
    ultima_ = &r;
    ultimo_testo_ = !v.empty() && v.back().campo->letto == larghezza::testo;
    riga_valori_ = v.empty() ? t.riga : v.back().letto.riga;
    size_t sulla_riga = 0;
    while (sulla_riga < v.size() && v[sulla_riga].letto.riga == t.riga) ++sulla_riga;
    if (sulla_riga < v.size()) {
      valori_mancanti(r, t, v, sulla_riga, s);
      // The line the misread values came from is marked judged, and riga_valori_ is cleared so no
      // extra-field finding follows for it.
      riga_ignorata_ = riga_valori_;
      riga_valori_ = 0;
    }
    // Values read from other lines than their keyword's are misaligned: only
    // how each is read is judged, not what it means for the entry.
    const bool allineata = sulla_riga == v.size();
    bool valori_validi = true;
    // Only values read from the keyword's line are judged one by one.
    for (size_t i = 0; i < sulla_riga; ++i) {
      if (!valore(r, t, v[i], s, v, allineata)) valori_validi = false;
    }
    if (r.posa.regola == regola_cella::piano) curva(r, t);
    // Object and point entries record their cell's line for later fault reports even when their
    // values are wrong or misaligned.
    if (!v.empty() &&
        (r.posa.regola == regola_cella::oggetto || r.posa.regola == regola_cella::punto)) {
      const int64_t cella =
          indice_cella(v[0].n.valore, r.posa.regola == regola_cella::oggetto ? 1.0 : 0.0);
      righe_celle()[cella] = t.riga;
      if (r.posa.tipo_cella == tipo_inizio_rallentamento) c_.righe_rallentamenti[cella] = t.riga;
    }
    // The entry is judged as a whole only when every value lay on its line and none was fatally
    // wrong.
    if (allineata && valori_validi) voce_intera(r, t, v);
  }

  void valori_mancanti(const descrizione_riga& r, const campo_letto& t,
                       const std::vector<valore_letto>& v, size_t sulla_riga, size_t s) {
    const std::string bisogno =
        "needs " + std::to_string(v.size()) + " values, found " + std::to_string(sulla_riga);
    std::string cosa = "the " + std::string(r.nome) + " " + bisogno;
    std::vector<std::string> nomi;
    for (size_t i = sulla_riga; i < v.size(); ++i) nomi.push_back(std::string(v[i].campo->nome));
    const valore_letto& primo = v[sulla_riga];
    std::string effetto;
    // With one value missing, the next line's first field is named as the value it became; with
    // more, the run of taken fields from the first.
    if (v.size() - sulla_riga == 1) {
      effetto = "line " + std::to_string(primo.letto.riga) + "'s first field " +
                cita(primo.letto.testo) + " is read as its " + nomi[0];
    } else {
      effetto = "its " + scrivi_campi(nomi) + " are read from the fields that follow, from " +
                cita(primo.letto.testo) + " on line " + std::to_string(primo.letto.riga);
    }
    if (primo.campo->letto != larghezza::testo) {
      effetto += " (as " + std::to_string(primo.n.valore) + ")";
    }
    // An entry whose keyword was taken as a value is lost.
    for (size_t i = sulla_riga; i < v.size(); ++i) {
      if (!primo_della_riga(v[i].letto)) continue;
      for (const descrizione_riga& altra : d_.sezioni[s].righe) {
        if (!corrisponde(altra, v[i].letto.testo, true)) continue;
        effetto += ", so the " + std::string(altra.nome) + " of line " +
                   std::to_string(v[i].letto.riga) + " is lost";
        i = v.size();
        break;
      }
    }
    std::string rimedio = "give all " + std::to_string(v.size()) + " values on the line";
    // A row that carries no value in its token, whose token holds a digit, most likely lost the
    // comma between keyword and first value.
    if (r.nel_token.empty() && std::any_of(t.testo.begin(), t.testo.end(),
                                           [](char ch) { return ch >= '0' && ch <= '9'; })) {
      cosa += " (" + cita(t.testo) + " holds a number: is the comma after the keyword missing?)";
      rimedio = "put a comma between the keyword and the first value";
    }
    // A token that holds the keyword but does not begin with it is prose read as an entry, and the
    // finding is reworded to say so.
    if (!corrisponde_a_inizio(r, t.testo)) {
      cosa =
          cita(t.testo) + " holds the keyword of the " + std::string(r.nome) + ", which " + bisogno;
      rimedio = "remove the keyword from it, or " + rimedio;
    }
    segnala(gravita::errore, t.riga, t.colonna, cosa, effetto, rimedio);
  }

  // Whether the token begins with the row's first keyword: written as an
  // entry, not a line of prose that happens to hold the keyword.
  static bool corrisponde_a_inizio(const descrizione_riga& r, std::string_view t) {
    // Case-insensitive prefix test on the first keyword word; a row without words always counts as
    // matching.
    if (r.parole.empty()) return true;
    return minuscole(t).rfind(minuscole(r.parole[0].parola), 0) == 0;
  }

  // One value on its entry's line. False when it is so wrong that the entry
  // as a whole is not worth judging further.
  bool valore(const descrizione_riga& r, const campo_letto& t, const valore_letto& x, size_t s,
              const std::vector<valore_letto>& tutti, bool allineata) {
    const descrizione_campo& c = *x.campo;
    const campo_letto& f = x.letto;
    if (c.letto == larghezza::testo) {
      testo_valore(r, x);
      return true;
    }
    // Numeric fields from here on; an empty one is read as 0 and draws no finding.
    if (f.testo.empty()) return true;  // an empty field reads as 0
    const auto detto = [&](const std::string& valore) {
      return std::string(c.nome) + " " + valore + " of the " + std::string(r.nome);
    };
    // A number beyond 32 bits makes the compiler fail at run time and ends the judging of this
    // entry.
    if (!x.n.entro_32_bit) {
      segnala(gravita::errore, f.riga, f.colonna, detto(cita(f.testo)) + " is beyond 32 bits",
              effetto_guasto(errore_esecuzione), "write a smaller number", errore_esecuzione);
      return false;
    }
    // usati is how many characters the number took: 0 means nothing was read, fewer than the
    // field's length means trailing text was dropped, as "12.5" read as 12.
    if (!allineata) {
      // A misaligned value: only a read that fails the build is worth saying.
    } else if (x.n.usati == 0) {
      segnala(gravita::avviso, f.riga, f.colonna, detto(cita(f.testo)) + " is not a number",
              "it is read as 0", "write a whole number");
    } else if (x.n.usati < f.testo.size()) {
      segnala(gravita::avviso, f.riga, f.colonna, detto(cita(f.testo)) + " is not a whole number",
              "it is read as " + std::to_string(x.n.valore), "write a whole number");
    }
    const int64_t v = x.n.valore;
    // The width the field is read into: byte, integer or long; a value beyond it is a run-time
    // fault, a stricter matter than its allowed range.
    const intervallo larghezza_letta = c.letto == larghezza::byte     ? tutto_byte
                                       : c.letto == larghezza::intero ? tutto_integer
                                                                      : tutto_long;
    if (v < larghezza_letta.minimo || v > larghezza_letta.massimo) {
      segnala(gravita::errore, f.riga, f.colonna,
              detto(con_unita(v, c)) + " does not fit its field (" +
                  intervallo_testo(larghezza_letta) + ")",
              effetto_guasto(errore_esecuzione), "keep it within " + intervallo_testo(c.ammesso),
              errore_esecuzione);
      return false;
    }
    // Misaligned values are not judged further, and time parts are judged together in tempi.
    if (!allineata || in_orario(r, c)) return true;  // judged with the time it is part of
    const bool fuori = v < c.ammesso.minimo || v > c.ammesso.massimo;
    // Example: with multiplo 10, a value of 25 is flagged and 30 is not; multiplo 0 or 1 means no
    // such rule.
    const bool non_multiplo = c.multiplo > 1 && v % c.multiplo != 0;
    if (!fuori && !non_multiplo) return true;
    // What the compiler does with the entry as written, alone.
    const modello sonda = compila_riga(d_, s, riga_ricomposta(t, tutti), lunghezza_sonda(),
                                       r.quando == condizione::solo_con_piano);
    const int32_t guasto = sonda.codice_errore;
    const std::string cosa =
        detto(con_unita(v, c)) + (fuori ? " is outside " + intervallo_testo(c.ammesso)
                                        : " is not a multiple of " + std::to_string(c.multiplo));
    const std::string rimedio = fuori ? "keep it within " + intervallo_testo(c.ammesso)
                                      : "make it a multiple of " + std::to_string(c.multiplo);
    if (guasto != 0) {
      segnala(gravita::errore, f.riga, f.colonna, cosa, effetto_guasto(guasto), rimedio, guasto);
      return false;
    }
    segnala(gravita::avviso, f.riga, f.colonna, cosa, conservato(r, c, tutti, sonda), rimedio);
    return true;
  }

  // What the compiler does on a fault it records.
  static std::string effetto_guasto(int32_t codice) {
    if (codice == errore_esecuzione) {
      return "the compiler stops with a run-time failure (fault " + std::to_string(codice) + ")";
    }
    return "the compiler refuses it with fault " + std::to_string(codice) + " (" +
           significato_codice(codice) + ")";
  }

  // What the files keep of a value outside its range, read back from the
  // entry compiled alone: the field it lands in, as a person reads it, or,
  // where several values share the field, the values it unpacks into.
  static std::string conservato(const descrizione_riga& r, const descrizione_campo& c,
                                const std::vector<valore_letto>& tutti, const modello& sonda) {
    // The field's own wording of what is kept, with "it " in front when that wording begins "as
    // read".
    std::string detto = "the files keep " +
                        std::string(c.conserva.rfind("as read", 0) == 0 ? "it " : "") +
                        std::string(c.conserva);
    const std::optional<std::string> letto = riletto(r, c, tutti, sonda);
    return letto ? detto + ": " + *letto : detto;
  }

  // The cell the entry's value lands in, in the compiled entry.
  static const cella* cella_della_voce(const descrizione_riga& r,
                                       const std::vector<valore_letto>& tutti,
                                       const modello& sonda) {
    // The entry's first value is its position; object entries and point-like entries compute their
    // cell differently, negative cells are raised to 0, other rules place no cell.
    if (tutti.empty()) return nullptr;
    const int64_t p = tutti[0].n.valore;
    int64_t i = -1;
    switch (r.posa.regola) {
      case regola_cella::oggetto:
        i = indice_cella(p, 1.0);
        break;
      case regola_cella::punto:
      case regola_cella::gradino:
      case regola_cella::tratto:
        i = std::max<int64_t>(indice_cella(p, 0.0), 0);
        break;
      default:
        return nullptr;
    }
    return nella_griglia(sonda, i) ? &sonda.celle[static_cast<size_t>(i)] : nullptr;
  }

  static std::optional<std::string> riletto(const descrizione_riga& r, const descrizione_campo& c,
                                            const std::vector<valore_letto>& tutti,
                                            const modello& sonda) {
    // Precondition: `c` is one of the entry's fields, which holds for every call from valore.
    const int64_t v = std::find_if(tutti.begin(), tutti.end(), [&](const valore_letto& x) {
                        return x.campo == &c;
                      })->n.valore;
    if (c.va.in == luogo::cella) {
      const cella* k = cella_della_voce(r, tutti, sonda);
      if (k == nullptr) return std::nullopt;
      // Values packed together into its field come back as the cell unpacks
      // them.
      std::vector<std::string_view> nel_campo;
      // Names of the pieces the cell's type packs into the same cell field as this value.
      if (const tipo_cella* tipo = tipo_di(k->tipo)) {
        for (const uso_campo& u : tipo->usi) {
          if (u.significato == nullptr || campo_di(u.campo).nome != c.va.campo_cella) continue;
          for (const pezzo& pz : u.pezzi) {
            if (pz.nome != nullptr) nel_campo.push_back(pz.nome);
          }
        }
      }
      std::string cambiati;
      bool suo = false;
      // Each unpacked piece that shares the field and differs from what the entry wrote is listed;
      // the list is returned only when this field's own value is among the changed ones.
      for (const valore_testo& u : spacchetta(*k)) {
        if (std::find(nel_campo.begin(), nel_campo.end(), u.nome) == nel_campo.end()) continue;
        const auto scritto = std::find_if(tutti.begin(), tutti.end(), [&](const valore_letto& x) {
          return x.campo->nome == u.nome;
        });
        if (scritto == tutti.end() || scritto->n.valore == u.valore) continue;
        suo = suo || scritto->campo == &c;
        cambiati +=
            (cambiati.empty() ? "" : ", ") + std::string(u.nome) + " " + std::to_string(u.valore);
      }
      if (suo) return "it reads back as " + cambiati;
      for (const campo_cella& k_campo : campi_cella) {
        if (c.va.campo_cella != k_campo.nome) continue;
        // Without a changed piece of its own: a field shared by several pieces reports what it
        // holds, a field of its own reports its stored value only when that differs.
        const int64_t reale = valore_reale(k_campo, static_cast<int>(numero_di(*k, k_campo.campo)));
        if (nel_campo.size() > 1)
          return std::string(c.va.campo_cella) + " holds " + std::to_string(reale);
        if (reale != v) return "it is stored as " + std::to_string(reale);
      }
      return std::nullopt;
    }
    if (c.va.in == luogo::voce) {
      // voce_della_riga stands for table entry 1; an index outside the table gives no read-back.
      const int indice = c.va.voce == voce_della_riga ? 1 : c.va.voce;
      if (indice < 0 || indice >= numero_voci) return std::nullopt;
      const ::voce& x = sonda.tabella[static_cast<size_t>(indice)];
      for (const campo_voce& k_campo : campi_voce) {
        if (!(k_campo.campo == c.va.campo_voce)) continue;
        const int64_t memorizzato = numero_di(x, k_campo.campo);
        if (memorizzato != v) return "it is stored as " + std::to_string(memorizzato);
      }
    }
    return std::nullopt;
  }

  void testo_valore(const descrizione_riga& r, const valore_letto& x) {
    const campo_letto& f = x.letto;
    // Checks run in this order and only the first hit is reported: a name too long for a record,
    // then UTF-8 bytes, then bytes Windows-1252 has no character for.
    if (f.testo.size() > byte_massimi_nome) {
      segnala(gravita::errore, f.riga, f.colonna,
              std::string(x.campo->nome) + " " + cita(f.testo) + " of the " + std::string(r.nome) +
                  " is " + std::to_string(f.testo.size()) + " bytes long, more than the " +
                  std::to_string(byte_massimi_nome) + " a record's name can hold",
              "the files would keep only its first " + std::to_string(byte_massimi_nome) + " bytes",
              "shorten it");
      return;
    }
    if (ha_utf8(f.testo)) {
      segnala(gravita::avviso, f.riga, f.colonna,
              std::string(x.campo->nome) + " " + cita_utf8(f.testo) + " of the " +
                  std::string(r.nome) + " is written in UTF-8",
              "the files keep its bytes as Windows-1252, where they read " + cita(f.testo),
              "save the text in Windows-1252");
      return;
    }
    for (char ch : f.testo) {
      if (!byte_senza_carattere(static_cast<unsigned char>(ch))) continue;
      segnala(gravita::avviso, f.riga, f.colonna,
              std::string(x.campo->nome) + " " + cita(f.testo) + " of the " + std::string(r.nome) +
                  " holds a byte Windows-1252 has no character for",
              "the files keep the byte as it is", "save the text in Windows-1252");
      return;
    }
  }

  // The entry as the compiler would read it alone: its keyword and values.
  static std::string riga_ricomposta(const campo_letto& t, const std::vector<valore_letto>& v) {
    // Built from the fields as written, so an unparsed value goes to the probe as the author wrote
    // it: keyword "x" with values "120" and "3" gives "x, 120, 3".
    std::string riga = t.testo;
    for (const valore_letto& x : v) riga += ", " + x.letto.testo;
    return riga;
  }

  // Without a known length the probe grid is made as large as allowed, so no position is refused
  // only for lack of a length.
  int32_t lunghezza_sonda() const { return c_.lunghezza.value_or(lunghezza_massima); }

  // ---- a whole entry ------------------------------------------------------

  void voce_intera(const descrizione_riga& r, const campo_letto& t,
                   const std::vector<valore_letto>& v) {
    // A grid row's first value is the route length, stored in the context with its file and line;
    // a throwaway model sized from it, clamped to 0..lunghezza_massima, yields the last cell.
    if (r.posa.regola == regola_cella::griglia && !v.empty()) {
      c_.lunghezza = v[0].n.valore;
      c_.file_linea = file_;
      c_.riga_lunghezza = t.riga;
      modello m;
      m.j = 0;
      dimensiona(m, std::clamp(v[0].n.valore, 0, lunghezza_massima));
      ultima_cella_ = m.ultima_cella;
    }
    // Bounds are checked only for rows with a margin; times are checked for every row.
    if (r.margine > 0 && !v.empty()) posizione(r, v);
    tempi(r, v);
  }

  // The bounds rule and the route's end, for an entry's position; for an
  // object with a length (a slow-down), its end too.
  void posizione(const descrizione_riga& r, const std::vector<valore_letto>& v) {
    const valore_letto& x = v[0];
    const int64_t p = x.n.valore;
    // No length known yet, so no bound can be checked.
    if (!c_.lunghezza) return;
    // The length may come from the other text through the shared context, so the last cell is
    // computed here on first need.
    if (ultima_cella_ < 0) {
      modello m;
      dimensiona(m, std::clamp(*c_.lunghezza, 0, lunghezza_massima));
      ultima_cella_ = m.ultima_cella;
    }
    const std::string linea_lunghezza =
        "the route length on line " + std::to_string(c_.riga_lunghezza) + " of " + c_.file_linea;
    // Positions are accepted up to the last cell's start in metres less the row's margin; a larger
    // one is outside the grid and ends the compiler's reading.
    const int64_t ultima_accettata = int64_t{metri_cella} * ultima_cella_ - r.margine;
    if (p > ultima_accettata) {
      segnala(gravita::errore, x.letto.riga, x.letto.colonna,
              "the " + std::string(r.nome) + " at " + std::to_string(p) +
                  " m lies beyond the cell grid (positions up to " +
                  std::to_string(ultima_accettata) + " m)",
              effetto_guasto(errore_oltre_griglia) + ": nothing of the text after it is read",
              "check the position, or " + linea_lunghezza, errore_oltre_griglia);
      return;
    }
    // Inside the grid but past the stated route length is only a warning.
    if (p > *c_.lunghezza) {
      segnala(gravita::avviso, x.letto.riga, x.letto.colonna,
              "the " + std::string(r.nome) + " at " + std::to_string(p) +
                  " m lies beyond the route's end (" + std::to_string(*c_.lunghezza) + " m)",
              "it is placed past the end of the route",
              "check the position, or " + linea_lunghezza);
      return;
    }
    if (r.posa.regola != regola_cella::oggetto) return;
    // Only length fields are checked: fields in metres, other than the position, whose meaning
    // starts with "length".
    for (const valore_letto& l : v) {
      if (l.campo->unita != "m" || l.campo == v[0].campo ||
          l.campo->significato.rfind("length", 0) != 0) {
        continue;
      }
      const int64_t fine = p + l.n.valore;
      // Start and end are mapped to cells as an object's position is; equal cells mean the end
      // marker is overwritten by the start.
      if (indice_cella(fine, 1.0) == indice_cella(p, 1.0)) {
        segnala(gravita::errore, l.letto.riga, l.letto.colonna,
                "the " + std::string(r.nome) + " of " + con_unita(l.n.valore, *l.campo) +
                    " starts and ends in one cell (" + std::to_string(indice_cella(p, 1.0)) + ")",
                "its start replaces its end, and the completion pass walks on past it looking for "
                "an end",
                "give it a length of at least " + std::to_string(l.campo->ammesso.minimo) + " m");
      } else if (fine > *c_.lunghezza) {
        segnala(gravita::avviso, l.letto.riga, l.letto.colonna,
                "the " + std::string(r.nome) + " ends at " + std::to_string(fine) +
                    " m, beyond the route's end (" + std::to_string(*c_.lunghezza) + " m)",
                "its end is placed past the end of the route",
                "check its length, or " + linea_lunghezza);
      }
    }
  }

  // The curve's radius class and side, carried in its token.
  void curva(const descrizione_riga& r, const campo_letto& t) {
    std::vector<char> cifre;
    // Class digits are collected in the order of classi_curva, so with several the first in that
    // order is the class.
    for (const classe_curva& k : classi_curva) {
      if (contiene(t.testo, std::string_view(&k.cifra, 1))) cifre.push_back(k.cifra);
    }
    if (cifre.empty()) {
      segnala(gravita::errore, t.riga, t.colonna,
              cita(t.testo) + " carries no radius class (a digit " +
                  std::string(1, classi_curva[0].cifra) + " to " +
                  std::string(1, classi_curva[std::size(classi_curva) - 1].cifra) + ")",
              effetto_guasto(errore_curva),
              "write the class after the keyword, as in '" + std::string(r.esempio) + "'",
              errore_curva);
    } else if (cifre.size() > 1) {
      segnala(gravita::avviso, t.riga, t.colonna, cita(t.testo) + " carries several class digits",
              "the class is " + std::string(1, cifre[0]) +
                  ", the first of them in the order 1 "
                  "to 6",
              "keep one digit");
    }
    const std::string m = minuscole(t.testo);
    // The right-hand 'd' is looked for only after the first keyword word, while an 's' anywhere in
    // the token counts.
    if (m.find('s') != std::string::npos &&
        m.find('d', m.find(minuscole(r.parole[0].parola)) + r.parole[0].parola.size()) !=
            std::string::npos) {
      segnala(gravita::avviso, t.riga, t.colonna, cita(t.testo) + " holds both 'd' and 's'",
              "any 's' in the keyword makes the curve turn to the left",
              "write 'curvad' and the class for a right-hand curve, 'curvas' for a left-hand one");
    }
  }

  // A time given as hours, minutes and seconds that land together in one
  // field, in seconds.
  static int64_t secondi_per(std::string_view unita) {
    // Units that make up a time: "h" 3600 s, "min" 60 s, "s" 1 s; any other unit gives 0, not a
    // time part.
    return unita == "h" ? 3600 : unita == "min" ? 60 : unita == "s" ? 1 : 0;
  }

  static bool stessa_destinazione(const descrizione_campo& a, const descrizione_campo& b) {
    // Two fields land in the same place; fields with no destination never match.
    return a.va.in != luogo::nessuno && a.va.in == b.va.in && a.va.voce == b.va.voce &&
           a.va.campo_voce == b.va.campo_voce && a.va.campo_cella == b.va.campo_cella;
  }

  static bool in_orario(const descrizione_riga& r, const descrizione_campo& c) {
    // A field is a time part only if another time-unit field of the row lands in the same place,
    // so a lone duration is judged as a plain value.
    if (secondi_per(c.unita) == 0) return false;
    for (const descrizione_campo& altro : r.campi) {
      if (&altro != &c && secondi_per(altro.unita) != 0 && stessa_destinazione(altro, c)) {
        return true;
      }
    }
    return false;
  }

  static std::string due_cifre(int64_t n) {
    // Pads 0 to 9 with a leading zero; negative numbers are left as they are.
    return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
  }

  static std::string orologio(int64_t secondi) {
    // Hours are not wrapped at 24: 90061 s gives "25:01:01".
    return std::to_string(secondi / 3600) + ":" + due_cifre(secondi / 60 % 60) + ":" +
           due_cifre(secondi % 60);
  }

  // Scheduled times whose hours, minutes or seconds lie outside a day.
  void tempi(const descrizione_riga& r, const std::vector<valore_letto>& v) {
    const valore_letto* primo_fuori = nullptr;
    int64_t secondi = 0;
    std::string scritto, limiti;
    for (const valore_letto& x : v) {
      if (!in_orario(r, *x.campo)) continue;
      const int64_t n = x.n.valore;
      // The parts are summed whatever their range: hours 25 and minutes 70 give 94200 s, written
      // "25:70", read back as "26:10:00".
      secondi += n * secondi_per(x.campo->unita);
      scritto += scritto.empty() ? std::to_string(n) : ":" + due_cifre(n);
      limiti += (limiti.empty() ? "" : ", ") + std::string(x.campo->nome) + " " +
                intervallo_testo(x.campo->ammesso);
      if (!primo_fuori && (n < x.campo->ammesso.minimo || n > x.campo->ammesso.massimo)) {
        primo_fuori = &x;
      }
    }
    // One warning per entry, placed at its first part out of range.
    if (!primo_fuori) return;
    std::string effetto = "stored as " + std::to_string(secondi) + " s";
    // A negative total has no clock reading and is given in seconds only.
    if (secondi >= 0) effetto += ", which reads as " + orologio(secondi);
    segnala(gravita::avviso, primo_fuori->letto.riga, primo_fuori->letto.colonna,
            "the time " + scritto + " of the " + std::string(r.nome) + " is not a time of day (" +
                limiti + ")",
            effetto, "keep each within its range");
  }

  const descrizione_testo& d_;
  std::string_view testo_;
  std::string file_;
  contesto_controllo& c_;
  // The single cursor through the text: every method that reads advances it, so the order of calls
  // is the order of the text.
  lettore_campi l_;
  std::vector<std::string_view> righe_;
  std::vector<rilievo> rilievi_;
  // Set when the text ended inside an entry or a run of comments, or had no opening; every reading
  // loop checks it and stops.
  bool finito_ = false;
  bool aperta_ = true;  // false when the text has no opening
  int riga_apertura_ = 1;
  // -1 until the grid's last cell is computed in voce_intera or posizione.
  int32_t ultima_cella_ = -1;
  std::optional<campo_letto> chiusura_;  // the section name that closed a section
  // Set together with riga_valori_ in voce; the findings that name it run only when a line equals
  // riga_valori_, which stays 0 until then.
  const descrizione_riga* ultima_ = nullptr;
  bool ultimo_testo_ = false;
  int riga_valori_ = 0;    // line of the last value of the last entry read whole
  int riga_ignorata_ = 0;  // a line already judged: its further fields are not
  int riga_commento_ = 0;  // line of the last comment token passed over
};

}  // namespace

// Judges one text in a single pass and returns its findings, leaving `c` updated for the texts and
// checks that follow.
std::vector<rilievo> controlla_testo(const descrizione_testo& d, std::string_view testo,
                                     const std::string& file, contesto_controllo& c) {
  return lettura_rigorosa(d, testo, file, c).esegui();
}
