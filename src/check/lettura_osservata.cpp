#include "check/lettura_osservata.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <tuple>
#include <utility>

#include "check/sonda.h"
#include "compiler/descrizione_testi.h"
#include "compiler/guasto_esecuzione.h"
#include "compiler/lettore_campi.h"
#include "compiler/parole_chiave.h"
#include "compiler/posa_celle.h"
#include "model/campi.h"
#include "model/codici_errore.h"
#include "sources/testo_utf8.h"

namespace {

constexpr size_t massimo_citato = 40;  // longest field quoted whole in a message

std::string cita(std::string_view t) {
  std::string r = testo_visibile(t.size() > massimo_citato ? t.substr(0, massimo_citato) : t);
  if (t.size() > massimo_citato) r += "...";
  return "'" + r + "'";
}

// A field written in UTF-8, quoted as the author wrote it; with a byte a
// terminal would act on, as the files read it, escaped.
std::string cita_utf8(std::string_view t) {
  const bool controllo = std::any_of(
      t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  return controllo ? cita(t) : "'" + std::string(t) + "'";
}

std::string intervallo_testo(intervallo a) {
  return std::to_string(a.minimo) + ".." + std::to_string(a.massimo);
}

std::string con_unita(int64_t v, const descrizione_campo& c) {
  return std::to_string(v) + (c.unita.empty() ? "" : " " + std::string(c.unita));
}

std::string minuscole(std::string_view t) {
  std::string r(t);
  for (char& ch : r) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return r;
}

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
    size_t n = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > t.size()) continue;
    bool valida = true;
    for (size_t k = 1; k < n; ++k) {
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

struct campo_letto {
  std::string testo;
  int riga = 0;
  int colonna = 0;
};

struct valore_letto {
  const descrizione_campo* campo;
  campo_letto letto;
  numero_campo n;  // numbers only
};

// What a row did while it was read: its token, its values as written, the
// records and cells it wrote (with what each cell held before), the faults
// it recorded and a run-time failure that ended it.
struct voce_in_lettura {
  const descrizione_riga* r = nullptr;
  size_t sezione = 0;
  campo_letto t;
  size_t fine_ultimo = 0;  // the offset just past the last field read
  std::vector<valore_letto> valori;
  std::vector<std::pair<size_t, int>> voci;  // field, record
  std::vector<std::pair<int64_t, cella>> celle;
  std::vector<guasto> guasti;
  std::optional<std::string> esecuzione;
  mutable bool detto_cambiato = false;  // a finding has said what the row's cell keeps
};

// Who wrote a cell last: the text, the line and the row.
struct proprietario {
  int testo = -1;  // 0 the line text, 1 the service text; -1 nobody
  int riga = 0;
  const descrizione_riga* r = nullptr;
};

// An entry placed beyond the grid or the route's end, said once at the
// route length that causes it when there are several.
struct oltre_il_percorso {
  std::string file;
  int riga, colonna;
  int64_t posizione;
  const descrizione_riga* r;
  int32_t guasto;
};

// A value whose cell is known only once the build is over (the steps are
// laid when the next one is read).
struct rilettura_differita {
  rilievo base;
  const descrizione_riga* r;
  const descrizione_campo* c;
  std::vector<valore_letto> tutti;
  bool segnalata;  // outside its range or not a multiple: said whatever it reads back as
};

int indice_testo(origine_errore o) {
  return o == origine_errore::treno ? 1 : 0;
}

class giudice final : public lettura_osservata {
 public:
  giudice(std::string file_linea, std::string file_treno, bool prosegui)
      : file_{std::move(file_linea), std::move(file_treno)}, prosegui_(prosegui) {}

  // ---- events ---------------------------------------------------------------

  void testo_iniziato(const modello& m, origine_errore quale, std::string_view testo) override {
    chiudi_testo();
    m_ = &m;
    quale_ = indice_testo(quale);
    d_ = quale_ == 0 ? &descrizione_linea : &descrizione_treno;
    // The compiler's text lives only while it is read: the judge keeps its
    // own copy, and the offsets of the fields it hears.
    origine_ = testo.data();
    copia_.assign(testo);
    testo_ = copia_;
    righe_.clear();
    dividi_righe();
    aperta_ = false;
    riga_apertura_ = 1;
    prima_.clear();
    vicino_.reset();
    chiusura_.reset();
    ultima_ = nullptr;
    ultimo_testo_ = false;
    riga_valori_ = riga_ignorata_ = riga_commento_ = 0;
    sezione_ = 0;
  }

  void prima_dell_apertura(const campo_visto& v) override {
    const campo_letto t = letto(v);
    if (!primo_della_riga(t)) return;
    if (const descrizione_riga* r = riga_di(*d_, t.testo)) {
      prima_.push_back(
          nuovo(gravita::errore, t.riga, t.colonna,
                "the " + std::string(r->nome) + " before '" + std::string(d_->apertura) + "'",
                "everything before '" + std::string(d_->apertura) + "' is passed over",
                "move it after the line '" + std::string(d_->apertura) + "'"));
    } else if (!vicino_ && sezione_nominata(t.testo) &&
               distanza_parole(sezione_pulita(t.testo), d_->apertura, 2) <= 2) {
      vicino_ = t;
    }
  }

  void apertura(const campo_visto& v) override {
    aperta_ = true;
    riga_apertura_ = v.riga;
    for (rilievo& r : prima_) aggiungi(std::move(r));
    prima_.clear();
  }

  void commento(const campo_visto& v, const descrizione_sezione&) override {
    // A comment is read exactly as meant, whatever words it holds.
    riga_commento_ = v.riga;
  }

  // The last field of the text is never interpreted.
  void ultimo_campo(const campo_visto& v, const descrizione_sezione& sez) override {
    const campo_letto t = letto(v);
    for (const descrizione_riga& r : sez.righe) {
      if (!corrisponde(r, t.testo, true)) continue;
      segnala(gravita::errore, t.riga, t.colonna,
              "the " + std::string(r.nome) + " is the last field of the text",
              "the field that ends the text is never interpreted: it is not read",
              "end the text with a line '" + std::string(d_->intestazioni.back()) + "'");
      return;
    }
  }

  void fine_nei_commenti(const campo_visto& v, const descrizione_sezione& sez) override {
    segnala(gravita::errore, v.riga, v.colonna,
            "the text ends with comment lines inside the " + std::string(sez.nome),
            "the reader reads past the end of the text: " + effetto_guasto(errore_esecuzione),
            "end the " + std::string(sez.nome) + " with a section name", errore_esecuzione);
    ferma_qui(v.riga);
  }

  void parola(const campo_visto& v, const descrizione_sezione& sez, int saltati) override {
    sezione_ = static_cast<size_t>(&sez - d_->sezioni.data());
    esamina(letto(v), sezione_, saltati == sez.commenti.salti);
  }

  void riga_iniziata(const descrizione_riga& r, const campo_visto& v) override {
    corrente_.emplace();
    corrente_->r = &r;
    corrente_->sezione = sezione_;
    corrente_->t = letto(v);
    corrente_->fine_ultimo = fine_di(v);
  }

  void valore(const descrizione_riga& r, size_t k, const campo_visto& v) override {
    if (!corrente_) return;
    valore_letto x{&r.campi[k], letto(v), {}};
    if (x.campo->letto != larghezza::testo) x.n = interpreta_numero(v.testo);
    corrente_->valori.push_back(std::move(x));
    corrente_->fine_ultimo = fine_di(v);
  }

  void voce_scritta(const descrizione_riga&, size_t k, int voce) override {
    if (corrente_) corrente_->voci.emplace_back(k, voce);
  }

  void cella_scritta(int64_t i, const cella& prima) override {
    if (corrente_) corrente_->celle.emplace_back(i, prima);
  }

  void guasto_registrato(const guasto& g) override {
    if (corrente_) corrente_->guasti.push_back(g);
  }

  void fallimento_esecuzione(const guasto_esecuzione& e) override {
    if (corrente_) corrente_->esecuzione = e.what();
  }

  void riga_finita(const descrizione_riga&, bool prosegue) override {
    if (!corrente_) return;
    voce_in_lettura v = std::move(*corrente_);
    corrente_.reset();
    giudica(v);
    if (!prosegue) {
      ferma_qui(v.valori.empty() ? v.t.riga : v.valori.back().letto.riga);
    }
  }

  void sezione_chiusa(const campo_visto& v) override { chiusura_ = letto(v); }

  bool prosegui_dopo_fermata() override { return prosegui_; }

  // ---- results --------------------------------------------------------------

  std::vector<rilievo> rilievi(const modello& finale) override {
    m_ = &finale;
    chiudi_testo();
    // A step is laid when the next is read, the last once the text is read:
    // a run-time failure then, with no line of its own, is the last step's.
    const bool fallita =
        std::any_of(finale.guasti.begin(), finale.guasti.end(),
                    [](const guasto& g) { return g.codice == errore_esecuzione && g.riga == 0; });
    if (fallita) {
      for (auto& [r, d] : pendenti_) {
        rilievo e = std::move(d.base);
        e.g = gravita::errore;
        e.effetto = effetto_guasto(errore_esecuzione);
        e.guasto = errore_esecuzione;
        rilievi_.push_back(std::move(e));
      }
    }
    pendenti_.clear();
    rileggi_differiti();
    riassumi_oltre_il_percorso();
    // A warning and an error on the same field: the error says it all. The
    // fields with an error are gathered first, so a text of many findings
    // costs no more than its findings sorted.
    std::vector<std::tuple<std::string, int, int>> con_errore;
    for (const rilievo& b : rilievi_) {
      if (b.g == gravita::errore) con_errore.emplace_back(b.file, b.riga, b.colonna);
    }
    std::sort(con_errore.begin(), con_errore.end());
    std::erase_if(rilievi_, [&](const rilievo& a) {
      return a.g != gravita::errore &&
             std::binary_search(con_errore.begin(), con_errore.end(),
                                std::make_tuple(a.file, a.riga, a.colonna));
    });
    return std::move(rilievi_);
  }

  const contesto_controllo& contesto() const override { return c_; }

  fermata_testo fermata(origine_errore testo) const override {
    return fermate_[static_cast<size_t>(indice_testo(testo))];
  }

 private:
  bool in_linea() const { return quale_ == 0; }
  const std::string& file() const { return file_[static_cast<size_t>(quale_)]; }
  std::map<int64_t, int>& righe_celle() {
    return in_linea() ? c_.righe_celle_linea : c_.righe_celle_treno;
  }

  // Whether the reading of this text has gone on past a stop.
  bool oltre_fermata() const { return fermate_[static_cast<size_t>(quale_)].riga != 0; }

  void ferma_qui(int riga) {
    fermata_testo& f = fermate_[static_cast<size_t>(quale_)];
    if (f.riga == 0) f.riga = std::max(riga, 1);
  }

  // What is said of a text once its reading is over.
  void chiudi_testo() {
    if (d_ == nullptr) return;
    if (!aperta_) {
      const std::string cosa =
          "the text has no line '" + std::string(d_->apertura) + "'" +
          (vicino_ ? " (is " + cita(vicino_->testo) + " meant to be it?)" : "");
      segnala(gravita::errore, vicino_ ? vicino_->riga : 1, vicino_ ? vicino_->colonna : 1, cosa,
              "nothing in the text is read",
              "put the line '" + std::string(d_->apertura) + "' before the entries",
              in_linea() ? errore_generale_assente : 0);
    } else if (in_linea() && !c_.lunghezza) {
      segnala(gravita::errore, riga_apertura_, 1, "the text gives no route length",
              "no cell grid is sized and no binary file is written",
              "add a line '" + std::string(riga_griglia().scritta) + ", <metres>'");
    }
    d_ = nullptr;
  }

  campo_letto letto(const campo_visto& v) const {
    return {std::string(v.testo), v.riga, v.colonna};
  }

  // Line starts and the column of each line's first field, with the line
  // ends the field reader counts (CR LF, a lone CR, a lone LF).
  void dividi_righe() {
    size_t inizio = 0;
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
    return riga >= 1 && static_cast<size_t>(riga) <= righe_.size()
               ? righe_[static_cast<size_t>(riga) - 1]
               : std::string_view();
  }

  // Whether the field is the first of its line.
  bool primo_della_riga(const campo_letto& t) const {
    const std::string_view r = riga_testo(t.riga);
    const size_t i = r.find_first_not_of(" \t");
    return static_cast<size_t>(t.colonna) == (i == std::string_view::npos ? r.size() : i) + 1;
  }

  // Whether nothing but blanks and line ends follows `p` in the text: the
  // field that ends there ended the text.
  bool fine_del_testo(size_t da) const {
    for (size_t i = da; i < testo_.size(); ++i) {
      const char c = testo_[i];
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != ',') return false;
    }
    return true;
  }

  // The offset just past a field the reader holds in its text.
  size_t fine_di(const campo_visto& v) const {
    return static_cast<size_t>(v.testo.data() - origine_) + v.testo.size();
  }

  // Whether any field after column `colonna` of the line begins with a digit:
  // the line looks like an entry's values.
  bool seguono_numeri(const campo_letto& t) const {
    const std::string_view r = riga_testo(t.riga);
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

  rilievo nuovo(gravita g, int riga, int colonna, std::string cosa, std::string effetto,
                std::string rimedio, int32_t guasto = 0) const {
    return {.file = file(),
            .riga = std::max(riga, 1),
            .colonna = std::max(colonna, 1),
            .g = g,
            .cosa = std::move(cosa),
            .effetto = std::move(effetto),
            .rimedio = std::move(rimedio),
            .guasto = guasto};
  }

  void aggiungi(rilievo r) {
    // The field the finding is about, for an editor: the one at its column.
    if (r.colonna_fine == 0) {
      const std::string_view riga = riga_testo(r.riga);
      size_t i = static_cast<size_t>(r.colonna) - 1;
      while (i < riga.size() && riga[i] != ',') ++i;
      while (i > static_cast<size_t>(r.colonna) - 1 &&
             (riga[i - 1] == ' ' || riga[i - 1] == '\t')) {
        --i;
      }
      r.colonna_fine = static_cast<int>(i) + 1;
    }
    rilievi_.push_back(std::move(r));
  }

  void segnala(gravita g, int riga, int colonna, std::string cosa, std::string effetto,
               std::string rimedio, int32_t guasto = 0) {
    aggiungi(
        nuovo(g, riga, colonna, std::move(cosa), std::move(effetto), std::move(rimedio), guasto));
  }

  // The first row of `d` the token takes up, in any section.
  static const descrizione_riga* riga_di(const descrizione_testo& d, std::string_view t) {
    for (const descrizione_sezione& s : d.sezioni) {
      for (const descrizione_riga& r : s.righe) {
        if (corrisponde(r, t, true)) return &r;
      }
    }
    return nullptr;
  }

  static bool sezione_nominata(std::string_view t) { return contiene(t, "[") && contiene(t, "]"); }

  static std::string sezione_pulita(std::string_view t) {
    const size_t a = t.find('['), b = t.find(']', a);
    return std::string(t.substr(a, b == std::string_view::npos ? t.size() - a : b - a + 1));
  }

  // ---- tokens -------------------------------------------------------------

  void esamina(const campo_letto& t, size_t s, bool oltre_commenti) {
    const descrizione_sezione& sez = d_->sezioni[s];
    std::vector<const descrizione_riga*> trovate;
    for (const descrizione_riga& r : sez.righe) {
      if (corrisponde(r, t.testo, true)) trovate.push_back(&r);
    }
    if (trovate.empty()) {
      non_riconosciuto(t, s);
      return;
    }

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
  }

  void non_riconosciuto(const campo_letto& t, size_t s) {
    const descrizione_sezione& sez = d_->sezioni[s];
    if (t.testo.empty()) return;
    if (contiene(t.testo, std::string_view(&sez.commenti.segno, 1))) return;
    if (t.riga == riga_ignorata_) return;
    if (!primo_della_riga(t)) {
      if (t.riga == riga_valori_) {
        segnala(
            gravita::avviso, t.riga, t.colonna,
            "the " + std::string(ultima_->nome) + " takes " +
                std::to_string(ultima_->campi.size()) + " values; the line has more, from " +
                cita(t.testo) + " on",
            std::string(ultimo_testo_ && campo_in_piu(t).empty() ? "a text value ends at a comma: "
                                                                 : "") +
                "the extra fields are passed over" + campo_in_piu(t),
            campo_in_piu(t).empty()
                ? (ultimo_testo_ ? "remove the comma from the text" : "remove the extra fields")
            : ultimo_testo_ ? "remove the field too many"
                            : "write a whole number");
      }
      riga_ignorata_ = t.riga;
      return;
    }
    riga_ignorata_ = t.riga;

    if (sezione_nominata(t.testo)) {
      const std::string nome = sezione_pulita(t.testo);
      for (std::string_view n : d_->intestazioni) {
        if (minuscole(n) == minuscole(nome)) return;
      }
      std::string cosa = "unknown section name " + cita(t.testo);
      std::string_view vicina;
      for (std::string_view n : d_->intestazioni) {
        if (vicina.empty() && distanza_parole(nome, n, 2) <= 2) vicina = n;
      }
      if (!vicina.empty()) cosa += " (did you mean '" + std::string(vicina) + "'?)";
      std::string effetto = "it is passed over";
      if (sez.chiusa_da_intestazione) {
        effetto = "it closes the " + std::string(sez.nome) + " as any section name does";
      }
      segnala(gravita::avviso, t.riga, t.colonna, cosa, effetto,
              vicina.empty() ? "use one of the section names of the " + std::string(d_->nome)
                             : "write '" + std::string(vicina) + "'");
      return;
    }

    // An entry of another section of this text.
    for (size_t k = 0; k < d_->sezioni.size(); ++k) {
      if (k == s) continue;
      for (const descrizione_riga& r : d_->sezioni[k].righe) {
        if (!corrisponde(r, t.testo, true)) continue;
        const bool chiusa = k < s;
        const std::string dove = chiusa && chiusura_
                                     ? " (closed by " + cita(chiusura_->testo) + " on line " +
                                           std::to_string(chiusura_->riga) + ")"
                                     : "";
        segnala(
            gravita::errore, t.riga, t.colonna,
            "the " + std::string(r.nome) + " in the " + std::string(sez.nome),
            "it is read only in the " + std::string(d_->sezioni[k].nome) + dove +
                ": here the line is passed over",
            chiusa
                ? "move it before the first section name after '" + std::string(d_->apertura) + "'"
                : "put a section name such as '" + std::string(r.intestazione) + "' before it");
        return;
      }
    }
    // An entry of the other text.
    const descrizione_testo& altro = in_linea() ? descrizione_treno : descrizione_linea;
    if (const descrizione_riga* r = riga_di(altro, t.testo)) {
      segnala(gravita::errore, t.riga, t.colonna,
              "the " + std::string(r->nome) + " belongs to the " + std::string(altro.nome),
              "the " + std::string(d_->nome) + " has no such entry: the line is passed over",
              "move it to the " + std::string(altro.nome));
      return;
    }
    // A keyword in the wrong letter case.
    for (const descrizione_riga& r : sez.righe) {
      if (!corrisponde_senza_maiuscole(r, t.testo)) continue;
      segnala(gravita::errore, t.riga, t.colonna,
              cita(t.testo) + " is not the keyword '" + std::string(r.scritta) +
                  "': letter case counts here",
              "the line is passed over and the " + std::string(r.nome) + " is not read",
              "write '" + std::string(r.scritta) + "' in lower case");
      return;
    }
    if (const descrizione_riga* r = riga_vicina_ricordata(sez, t.testo)) {
      segnala(
          gravita::errore, t.riga, t.colonna,
          "unknown keyword " + cita(t.testo) + " (did you mean '" + std::string(r->scritta) + "'?)",
          "the line is ignored: no " + std::string(r->nome) + " is read",
          "write '" + std::string(r->scritta) + "'");
      return;
    }
    // A section name with one of its brackets missing.
    if (contiene(t.testo, "[") != contiene(t.testo, "]")) {
      std::string nome = minuscole(t.testo);
      std::erase_if(nome, [](char ch) { return ch == '[' || ch == ']' || ch == ' '; });
      for (std::string_view n : d_->intestazioni) {
        if (distanza_parole("[" + nome + "]", n, 1) > 1) continue;
        segnala(gravita::errore, t.riga, t.colonna,
                cita(t.testo) + " is not a section name: it lacks its '" +
                    (contiene(t.testo, "[") ? "]" : "[") + "'",
                "it is passed over, and the entries after it are read as part of the " +
                    std::string(sez.nome),
                "write '" + std::string(n) + "'");
        return;
      }
    }
    if (seguono_numeri(t)) {
      segnala(gravita::errore, t.riga, t.colonna, "unknown keyword " + cita(t.testo),
              "the line is ignored", "use a keyword of the " + std::string(d_->nome));
      return;
    }
    segnala(gravita::avviso, t.riga, t.colonna, cita(t.testo) + " is not an entry",
            "it is passed over",
            "begin it with '" + std::string(1, sez.commenti.segno) +
                "' to make it a comment, or remove it");
  }

  // For a row with more fields than values whose last value, a text, reads
  // as a number: the shift a field too many before it made.
  std::string campo_in_piu(const campo_letto& in_piu) const {
    if (ultimi_valori_.empty()) return "";
    const valore_letto& x = ultimi_valori_.back();
    if (x.campo->letto != larghezza::testo) {
      // A number and digits after a comma: a decimal comma.
      const bool cifre =
          !in_piu.testo.empty() && std::all_of(in_piu.testo.begin(), in_piu.testo.end(),
                                               [](char ch) { return ch >= '0' && ch <= '9'; });
      if (!cifre || x.n.usati == 0 || x.n.usati != x.letto.testo.size() ||
          in_piu.colonna != x.letto.colonna + static_cast<int>(x.letto.testo.size()) + 1) {
        return "";
      }
      return "; its " + std::string(x.campo->nome) + " is " + std::to_string(x.n.valore) + " (is " +
             cita(x.letto.testo + "," + in_piu.testo) +
             " a number with a decimal comma? the files keep whole numbers)";
    }
    const numero_campo n = interpreta_numero(x.letto.testo);
    if (n.usati == 0 || n.usati != x.letto.testo.size()) return "";
    return "; its " + std::string(x.campo->nome) + " is " + cita(x.letto.testo) +
           " (is a field too many before it?)" + orario_letto(*ultima_, ultimi_valori_);
  }

  static bool corrisponde_senza_maiuscole(const descrizione_riga& r, std::string_view t) {
    bool rispettate = false;
    for (const parola_chiave& p : r.parole) {
      if (!contiene_senza_maiuscole(t, p.parola)) return false;
      rispettate = rispettate || p.regola == maiuscole::rispettate;
    }
    return rispettate;
  }

  // The row whose keywords the token nearly holds: each missing word within
  // one or two edits (by its length) of a word of the token, or of its start.
  // riga_vicina, once for each word and section: an author repeats a
  // misspelling.
  const descrizione_riga* riga_vicina_ricordata(const descrizione_sezione& sez,
                                                const std::string& t) {
    const auto chiave = std::make_pair(&sez, t);
    if (auto it = vicine_.find(chiave); it != vicine_.end()) return it->second;
    const descrizione_riga* r = riga_vicina(sez, t);
    vicine_.emplace(chiave, r);
    return r;
  }

  static const descrizione_riga* riga_vicina(const descrizione_sezione& sez, std::string_view t) {
    std::vector<std::string> parole;
    std::string corrente;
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
          for (size_t n = p.parola.size() > 1 ? p.parola.size() - 1 : 1;
               n <= std::min(w.size(), p.parola.size() + 1); ++n) {
            minimo =
                std::min(minimo, distanza_parole(p.parola, std::string_view(w).substr(0, n), 2));
          }
          minimo = std::min(minimo, distanza_parole(p.parola, w, 2));
        }
        const size_t limite = p.parola.size() <= 4 ? 1 : 2;
        if (minimo > limite) vicina = false;
        costo += minimo;
      }
      if (vicina && costo > 0 && costo < costo_migliore) {
        migliore = &r;
        costo_migliore = costo;
      }
    }
    return migliore;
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
      for (const descrizione_riga& altra : d_->sezioni[s].righe) {
        if (!corrisponde(altra, v[i].letto.testo, true)) continue;
        effetto += ", so the " + std::string(altra.nome) + " of line " +
                   std::to_string(v[i].letto.riga) + " is lost";
        i = v.size();
        break;
      }
    }
    // A time written as one field, hours:minutes:seconds.
    for (size_t i = 0; i < sulla_riga; ++i) {
      const valore_letto& x = v[i];
      if (!in_orario(r, *x.campo) || x.letto.testo.find(':') == std::string::npos) continue;
      cosa += " (" + cita(x.letto.testo) +
              " is one field: the time takes hours, minutes and "
              "seconds as three)";
      break;
    }
    // What the shift makes of the values the line does give: a name read
    // as a number, a time made of other fields.
    // (A line of prose that holds a keyword has no values to speak of.)
    const bool come_voce = corrisponde_a_inizio(r, t.testo);
    for (size_t i = 0; i < sulla_riga && come_voce; ++i) {
      const valore_letto& x = v[i];
      if (x.campo->letto == larghezza::testo || x.n.usati > 0 || x.letto.testo.empty()) continue;
      effetto +=
          "; " + cita(x.letto.testo) + " is read as its " + std::string(x.campo->nome) + " (as 0)";
      break;
    }
    if (come_voce) effetto += orario_letto(r, v);
    std::string rimedio = "give all " + std::to_string(v.size()) + " values on the line";
    if (r.nel_token.empty() && std::any_of(t.testo.begin(), t.testo.end(),
                                           [](char ch) { return ch >= '0' && ch <= '9'; })) {
      cosa += " (" + cita(t.testo) + " holds a number: is the comma after the keyword missing?)";
      rimedio = "put a comma between the keyword and the first value";
    }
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
    if (r.parole.empty()) return true;
    return minuscole(t).rfind(minuscole(r.parole[0].parola), 0) == 0;
  }

  // One value on its entry's line. False when it is so wrong that the entry
  // as a whole is not worth judging further.
  bool valore(const voce_in_lettura& vl, const valore_letto& x, bool allineata) {
    const descrizione_riga& r = *vl.r;
    const std::vector<valore_letto>& tutti = vl.valori;
    const descrizione_campo& c = *x.campo;
    const campo_letto& f = x.letto;
    if (c.letto == larghezza::testo) {
      testo_valore(r, x);
      return true;
    }
    if (f.testo.empty()) return true;  // an empty field reads as 0
    const auto detto = [&](const std::string& valore) {
      return std::string(c.nome) + " " + valore + " of the " + std::string(r.nome);
    };
    if (!x.n.entro_32_bit) {
      segnala(gravita::errore, f.riga, f.colonna, detto(cita(f.testo)) + " is beyond 32 bits",
              effetto_guasto(errore_esecuzione), "write a smaller number", errore_esecuzione);
      return false;
    }
    if (!allineata) {
      // A misaligned value: only a read that fails the build is worth saying.
    } else if (x.n.usati == 0) {
      segnala(gravita::avviso, f.riga, f.colonna, detto(cita(f.testo)) + " is not a number",
              "it is read as 0" + campi_spostati(vl, x), "write a whole number");
    } else if (x.n.usati < f.testo.size()) {
      segnala(gravita::avviso, f.riga, f.colonna, detto(cita(f.testo)) + " is not a whole number",
              "it is read as " + std::to_string(x.n.valore), "write a whole number");
    }
    const int64_t v = x.n.valore;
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
    if (!allineata || in_orario(r, c)) return true;  // judged with the time it is part of
    const bool fuori = v < c.ammesso.minimo || v > c.ammesso.massimo;
    const bool non_multiplo = c.multiplo > 1 && v % c.multiplo != 0;
    const std::string cosa = detto(con_unita(v, c)) +
                             (fuori          ? " is outside " + intervallo_testo(c.ammesso)
                              : non_multiplo ? " is not a multiple of " + std::to_string(c.multiplo)
                                             : " is not kept as written");
    const std::string rimedio = fuori ? "keep it within " + intervallo_testo(c.ammesso)
                                : non_multiplo
                                    ? "make it a multiple of " + std::to_string(c.multiplo)
                                    : "write a value the files keep";
    // What the compiler did with the entry: a fault it recorded for it, or
    // what the files keep of the value.
    const int32_t guasto = guasto_della_voce(vl);
    if (guasto != 0) {
      if (!fuori && !non_multiplo) return true;
      segnala(gravita::errore, f.riga, f.colonna, cosa, effetto_guasto(guasto), rimedio, guasto);
      return false;
    }
    if (c.va.in == luogo::cella && vl.celle.empty()) {
      // A step or a stretch: its cells are written later, and read back once
      // the build is over.
      rilettura_differita d{nuovo(gravita::avviso, f.riga, f.colonna, cosa, "", rimedio), &r, &c,
                            tutti, fuori || non_multiplo};
      if (r.posa.regola == regola_cella::gradino) {
        if (d.segnalata)
          pendenti_[&r] = d;
        else
          pendenti_.erase(&r);
      }
      differiti_.push_back(std::move(d));
      return true;
    }
    bool cambiato = false;
    const std::optional<std::string> letto = riletto(r, c, tutti, *m_, voce_di(vl, c), &cambiato);
    if (!fuori && !non_multiplo) {
      // One finding for a cell whose values it changed; none past a stop,
      // where what a cell holds is no longer the compiler's.
      if (!cambiato || oltre_fermata() || vl.detto_cambiato) return true;
    }
    // The cell unpacks all its values at once: one finding says them.
    if (c.va.in == luogo::cella) vl.detto_cambiato = true;
    segnala(gravita::avviso, f.riga, f.colonna, cosa, conservato(c, letto), rimedio);
    return true;
  }

  // A text read where a number goes: the fields after it shift, and the
  // row's text takes what follows.
  static std::string campi_spostati(const voce_in_lettura& vl, const valore_letto& x) {
    const bool parole = std::any_of(x.letto.testo.begin(), x.letto.testo.end(), [](char ch) {
      return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    });
    if (!parole) return "";
    for (const valore_letto& y : vl.valori) {
      if (y.campo->letto != larghezza::testo || &y <= &x) continue;
      return "; if a field is missing before it, the ones after it shift: the " +
             std::string(vl.r->nome) + "'s " + std::string(y.campo->nome) + " is read as " +
             cita(y.letto.testo) + orario_letto(*vl.r, vl.valori);
    }
    return "";
  }

  // The fault the row recorded (a run-time failure among them), or 0.
  static int32_t guasto_della_voce(const voce_in_lettura& vl) {
    if (vl.esecuzione) return errore_esecuzione;
    return vl.guasti.empty() ? 0 : vl.guasti.back().codice;
  }

  // The record field k of the row was stored in, or the fixed one it names.
  static int voce_di(const voce_in_lettura& vl, const descrizione_campo& c) {
    for (const auto& [k, voce] : vl.voci) {
      if (&vl.r->campi[k] == &c) return voce;
    }
    return c.va.voce;
  }

  // The values of steps and stretches, read back from the cells the build
  // left.
  void rileggi_differiti() {
    for (rilettura_differita& d : differiti_) {
      bool cambiato = false;
      const std::optional<std::string> letto =
          riletto(*d.r, *d.c, d.tutti, *m_, d.c->va.voce, &cambiato);
      // A step's or a stretch's value in range is kept, or coded as the
      // formats say (the scenery types).
      if (!d.segnalata) continue;
      d.base.effetto = conservato(*d.c, letto);
      rilievi_.push_back(std::move(d.base));
    }
    differiti_.clear();
  }
  // What the compiler does on a fault it records.
  static std::string effetto_guasto(int32_t codice) {
    if (codice == errore_esecuzione) {
      return "the compiler stops with a run-time failure (fault " + std::to_string(codice) + ")";
    }
    return "the compiler refuses it with fault " + std::to_string(codice) + " (" +
           significato_codice(codice) + ")";
  }

  // What the files keep of a value, read back from what the build wrote: the field it lands in, as
  // a person reads it, or, where several values share the field, the values it unpacks into.
  static std::string conservato(const descrizione_campo& c,
                                const std::optional<std::string>& letto) {
    std::string detto = "the files keep " +
                        std::string(c.conserva.rfind("as read", 0) == 0 ? "it " : "") +
                        std::string(c.conserva);
    return letto ? detto + ": " + *letto : detto;
  }

  // The cell the entry's value lands in, in the compiled entry.
  static const cella* cella_della_voce(const descrizione_riga& r,
                                       const std::vector<valore_letto>& tutti,
                                       const modello& sonda) {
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
                                            const modello& sonda, int voce,
                                            bool* cambiato = nullptr) {
    bool non_usato = false;
    bool& diverso = cambiato != nullptr ? *cambiato : non_usato;
    const int64_t v = std::find_if(tutti.begin(), tutti.end(), [&](const valore_letto& x) {
                        return x.campo == &c;
                      })->n.valore;
    if (c.va.in == luogo::cella) {
      const cella* k = cella_della_voce(r, tutti, sonda);
      if (k == nullptr) return std::nullopt;
      // Values packed together into its field come back as the cell unpacks
      // them.
      std::vector<std::string_view> nel_campo;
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
      diverso = suo;
      if (suo) return "it reads back as " + cambiati;
      for (const campo_cella& k_campo : campi_cella) {
        if (c.va.campo_cella != k_campo.nome) continue;
        const int64_t reale = valore_reale(k_campo, static_cast<int>(numero_di(*k, k_campo.campo)));
        if (nel_campo.size() > 1)
          return std::string(c.va.campo_cella) + " holds " + std::to_string(reale);
        diverso = reale != v;
        if (reale != v) return "it is stored as " + std::to_string(reale);
      }
      return std::nullopt;
    }
    if (c.va.in == luogo::voce) {
      const int indice = voce;
      if (indice < 0 || indice >= numero_voci) return std::nullopt;
      const ::voce& x = sonda.tabella[static_cast<size_t>(indice)];
      for (const campo_voce& k_campo : campi_voce) {
        if (!(k_campo.campo == c.va.campo_voce)) continue;
        const int64_t memorizzato = numero_di(x, k_campo.campo);
        diverso = memorizzato != v;
        if (memorizzato != v) return "it is stored as " + std::to_string(memorizzato);
      }
    }
    return std::nullopt;
  }

  void testo_valore(const descrizione_riga& r, const valore_letto& x) {
    const campo_letto& f = x.letto;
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

  // ---- entries ------------------------------------------------------------

  void giudica(const voce_in_lettura& vl) {
    const descrizione_riga& r = *vl.r;
    const campo_letto& t = vl.t;
    const std::vector<valore_letto>& v = vl.valori;
    if (v.size() < r.campi.size() && vl.esecuzione && fine_del_testo(vl.fine_ultimo)) {
      segnala(gravita::errore, t.riga, t.colonna,
              "the text ends inside the " + std::string(r.nome) + ": it needs " +
                  std::to_string(r.campi.size()) + " values, the text gives " +
                  std::to_string(v.size()),
              effetto_guasto(errore_esecuzione), "complete the line", errore_esecuzione);
      return;
    }
    const bool gradino = r.posa.regola == regola_cella::gradino;
    // A step is laid when the next one of its kind is read: a run-time
    // failure then is the step before's.
    if (gradino && vl.esecuzione) {
      if (auto p = pendenti_.find(&r); p != pendenti_.end()) {
        rilievo e = std::move(p->second.base);
        e.g = gravita::errore;
        e.effetto = effetto_guasto(errore_esecuzione);
        e.guasto = errore_esecuzione;
        rilievi_.push_back(std::move(e));
        pendenti_.erase(p);
      }
    }

    ultima_ = &r;
    ultimi_valori_ = v;
    ultimo_testo_ = !v.empty() && v.back().campo->letto == larghezza::testo;
    riga_valori_ = v.empty() ? t.riga : v.back().letto.riga;
    size_t sulla_riga = 0;
    while (sulla_riga < v.size() && v[sulla_riga].letto.riga == t.riga) ++sulla_riga;
    if (sulla_riga < v.size()) {
      valori_mancanti(r, t, v, sulla_riga, vl.sezione);
      riga_ignorata_ = riga_valori_;
      riga_valori_ = 0;
    }
    // Values read from other lines than their keyword's are misaligned: only
    // how each is read is judged, not what it means for the entry.
    const bool allineata = sulla_riga == v.size();
    bool valori_validi = true;
    for (size_t i = 0; i < sulla_riga; ++i) {
      if (!valore(vl, v[i], allineata)) valori_validi = false;
    }
    if (r.posa.regola == regola_cella::piano) curva(r, t);
    for (const auto& [i, prima] : vl.celle) {
      righe_celle()[i] = t.riga;
      if (m_->celle[static_cast<size_t>(i)].tipo == tipo_inizio_rallentamento) {
        c_.righe_rallentamenti[i] = t.riga;
      }
    }
    if (r.posa.regola == regola_cella::fine_area && !vl.voci.empty()) {
      c_.righe_stazioni.emplace(vl.voci.front().second,
                                contesto_controllo::posto{t.riga, t.colonna});
    }
    if (!oltre_fermata()) sovrascritture(vl);
    if (allineata && valori_validi) voce_intera(vl);
  }

  // Cells a row wrote over what an earlier row had placed there.
  void sovrascritture(const voce_in_lettura& vl) {
    const descrizione_riga& r = *vl.r;
    if (proprietari_.size() < m_->celle.size()) proprietari_.resize(m_->celle.size());
    for (const auto& [i, prima] : vl.celle) {
      const size_t k = static_cast<size_t>(i);
      if (k >= proprietari_.size()) continue;
      const proprietario& p = proprietari_[k];
      const cella& dopo = m_->celle[k];
      const bool stessa = p.testo == quale_ && p.riga == vl.t.riga && p.r == &r;
      if (p.testo >= 0 && !stessa && p.r != nullptr) {
        if (!cella_libera(prima) && prima.tipo != dopo.tipo) {
          oggetto_perso(vl, i, prima, p);
        }
      }
    }
    for (const auto& [i, prima] : vl.celle) {
      const size_t k = static_cast<size_t>(i);
      if (k < proprietari_.size()) proprietari_[k] = {quale_, vl.t.riga, &r};
    }
  }

  // A cell type named as a part of the row's object: "stop cell" for the
  // station's "station stop cell", "end" for the slow-down's "slow-down end".
  static std::string parte(uint8_t tipo, const descrizione_riga& r) {
    const std::string nome = nome_tipo_cella(tipo);
    const std::string prefisso = std::string(r.nome) + " ";
    return nome.rfind(prefisso, 0) == 0 ? nome.substr(prefisso.size()) : nome;
  }

  void oggetto_perso(const voce_in_lettura& vl, int64_t i, const cella& prima,
                     const proprietario& p) {
    const descrizione_riga& r = *vl.r;
    const cella& dopo = m_->celle[static_cast<size_t>(i)];
    const std::string altro =
        "the " + std::string(p.r->nome) + " of line " + std::to_string(p.riga);
    const bool intero = nome_tipo_cella(prima.tipo) == p.r->nome;
    std::string effetto = "the files keep the " + std::string(nome_tipo_cella(dopo.tipo)) + ": " +
                          altro + (intero ? " is lost" : " has no " + parte(prima.tipo, *p.r));
    if (prima.tipo == tipo_fine_rallentamento) {
      effetto += ", so its codes run on to the next slow-down's end";
    } else if (prima.tipo == tipo_inizio_rallentamento) {
      effetto += ", so the slow-down is not announced where it begins";
    } else if (!cella_libera(dopo)) {
      effetto += ", and the values it left in the cell stay there unread";
    }
    segnala_legato(gravita::errore, vl, p,
                   "the " + std::string(r.nome) + " writes its " + parte(dopo.tipo, r) + " into " +
                       nome_cella(i) + ", over " +
                       (intero ? altro : "the " + parte(prima.tipo, *p.r) + " of " + altro),
                   effetto, "move one of them so that each has a cell of its own");
  }

  void segnala_legato(gravita g, const voce_in_lettura& vl, const proprietario& p, std::string cosa,
                      std::string effetto, std::string rimedio) {
    rilievo x =
        nuovo(g, vl.t.riga, vl.t.colonna, std::move(cosa), std::move(effetto), std::move(rimedio));
    x.legati.push_back({.file = file_[static_cast<size_t>(p.testo)],
                        .riga = p.riga,
                        .colonna = 1,
                        .cosa = "the " + std::string(p.r->nome)});
    aggiungi(std::move(x));
  }

  // ---- a whole entry ------------------------------------------------------

  void voce_intera(const voce_in_lettura& vl) {
    const descrizione_riga& r = *vl.r;
    const std::vector<valore_letto>& v = vl.valori;
    if (r.posa.regola == regola_cella::griglia && !v.empty()) lunghezza(vl);
    if (r.margine > 0 && !v.empty()) posizione(vl);
    if (!v.empty()) ordine(vl);
    if (r.posa.regola == regola_cella::tratto && v.size() >= 2) tratto(vl);
    tempi(r, v);
  }

  std::string linea_lunghezza() const {
    return "the route length on line " + std::to_string(c_.riga_lunghezza) + " of " + c_.file_linea;
  }

  void lunghezza(const voce_in_lettura& vl) {
    const valore_letto& x = vl.valori[0];
    if (c_.lunghezza) {
      rilievo a = nuovo(
          gravita::avviso, x.letto.riga, x.letto.colonna,
          "a second route length, " + std::to_string(x.n.valore) + " m, after " +
              std::to_string(*c_.lunghezza) + " m on line " + std::to_string(c_.riga_lunghezza),
          "the last one counts: the grid is sized for " + std::to_string(x.n.valore) + " m",
          "keep one route length");
      a.legati.push_back({.file = c_.file_linea,
                          .riga = c_.riga_lunghezza,
                          .colonna = c_.colonna_lunghezza,
                          .cosa = "the route length passed over"});
      aggiungi(std::move(a));
    }
    c_.lunghezza = x.n.valore;
    c_.file_linea = file();
    c_.riga_lunghezza = vl.t.riga;
    c_.colonna_lunghezza = x.letto.colonna;
  }

  // The bounds rule and the route's end, for an entry's position; for an
  // object with a length, its end too. Entries beyond the grid or the end
  // are said together once the texts are read.
  void posizione(const voce_in_lettura& vl) {
    const descrizione_riga& r = *vl.r;
    const std::vector<valore_letto>& v = vl.valori;
    const valore_letto& x = v[0];
    const int64_t p = x.n.valore;
    if (!c_.lunghezza) return;
    for (const guasto& g : vl.guasti) {
      if (g.codice != errore_oltre_griglia) continue;
      oltre_griglia_.push_back({file(), x.letto.riga, x.letto.colonna, p, &r, g.ostacolo.limite});
      return;
    }
    if (p > *c_.lunghezza) {
      oltre_fine_.push_back({file(), x.letto.riga, x.letto.colonna, p, &r, 0});
      return;
    }
    if (r.posa.regola != regola_cella::oggetto && r.posa.regola != regola_cella::piano) return;
    for (const valore_letto& l : v) {
      if (l.campo->unita != "m" || l.campo == v[0].campo ||
          l.campo->significato.rfind("length", 0) != 0) {
        continue;
      }
      const int64_t fine = p + l.n.valore;
      if (r.posa.regola == regola_cella::oggetto &&
          indice_cella(fine, 1.0) == indice_cella(p, 1.0)) {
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
                "check its length, or " + linea_lunghezza());
      }
    }
  }

  // Positions read out of order: a step, a stretch or a curve before the
  // one written above it.
  void ordine(const voce_in_lettura& vl) {
    const descrizione_riga& r = *vl.r;
    const regola_cella regola = r.posa.regola;
    if (regola != regola_cella::gradino && regola != regola_cella::tratto &&
        regola != regola_cella::piano) {
      return;
    }
    const valore_letto& x = vl.valori[0];
    if (x.campo->unita != "m") return;
    const int64_t p = x.n.valore;
    const auto [it, nuova] = ultimi_.try_emplace(&r, precedente{p, x.letto.riga, 0});
    precedente& prima = it->second;
    int64_t fine = p;
    if (regola == regola_cella::piano && vl.valori.size() >= 2) fine = p + vl.valori[1].n.valore;
    if (regola == regola_cella::tratto && vl.valori.size() >= 2) fine = vl.valori[1].n.valore;
    if (!nuova && p < prima.fine) {
      std::string cosa =
          "the " + std::string(r.nome) + " at " + std::to_string(p) + " m comes after one " +
          (prima.fine > prima.posizione ? "that ends at " + std::to_string(prima.fine) + " m"
                                        : "at " + std::to_string(prima.posizione) + " m") +
          " (line " + std::to_string(prima.riga) + ")";
      std::string effetto;
      switch (regola) {
        case regola_cella::gradino:
          effetto = "the steps are laid in the order written: the value of line " +
                    std::to_string(prima.riga) +
                    " ends at once, and this one runs on from where it began";
          break;
        case regola_cella::piano:
          effetto = "the plan is drawn in the order written: the curves overlap";
          break;
        default:
          effetto = "the stretches overlap: the later one's type holds where they do";
          break;
      }
      if (x.letto.testo.find('.') != std::string::npos) {
        cosa += " (is " + cita(x.letto.testo) + " written with a thousands separator?)";
      }
      segnala(gravita::errore, x.letto.riga, x.letto.colonna, cosa, effetto,
              "write the positions in the order of the route, in whole metres");
    }
    prima = {p, x.letto.riga, std::max(fine, p)};
    if (regola == regola_cella::piano && vl.valori.size() >= 2) curva_lunga(vl);
  }

  // A curve whose length looks like its end: longer than where it starts.
  void curva_lunga(const voce_in_lettura& vl) {
    const valore_letto& inizio = vl.valori[0];
    const valore_letto& l = vl.valori[1];
    if (inizio.n.valore <= 0 || l.n.valore <= inizio.n.valore) return;
    if (!c_.lunghezza || inizio.n.valore + l.n.valore <= *c_.lunghezza) return;
    segnala(gravita::errore, l.letto.riga, l.letto.colonna,
            "the " + std::string(vl.r->nome) + " at " + std::to_string(inizio.n.valore) + " m is " +
                std::to_string(l.n.valore) + " m long and runs past the route's end (" +
                std::to_string(*c_.lunghezza) + " m)",
            "it is drawn as written: is " + std::to_string(l.n.valore) +
                " its end rather than its length?",
            "write its length, " + std::string(l.campo->nome) + ", not where it ends");
  }

  // A stretch's range: reversed, or past the grid.
  void tratto(const voce_in_lettura& vl) {
    const valore_letto& a = vl.valori[0];
    const valore_letto& b = vl.valori[1];
    const std::string nome(vl.r->nome);
    if (b.n.valore < a.n.valore) {
      segnala(gravita::errore, b.letto.riga, b.letto.colonna,
              "the " + nome + " ends at " + std::to_string(b.n.valore) + " m, before it starts (" +
                  std::to_string(a.n.valore) + " m)",
              "no cell gets its scenery type, and the next stretch is judged against it",
              "swap " + std::string(a.campo->nome) + " and " + std::string(b.campo->nome));
      return;
    }
    const int64_t ultima = indice_cella(b.n.valore, -1);
    if (griglia_dimensionata(*m_) && ultima > m_->ultima_cella) {
      segnala(
          gravita::avviso, b.letto.riga, b.letto.colonna,
          "the " + nome + " ends at " + std::to_string(b.n.valore) +
              " m, beyond the cell grid (its last cell, " + std::to_string(m_->ultima_cella) +
              ", ends at " + std::to_string((int64_t{m_->ultima_cella} + 1) * metri_cella) + " m)",
          "the stretch stops at the grid's last cell", "check its end, or " + linea_lunghezza());
    }
  }

  // Entries beyond the grid or the route's end: each at its line when they
  // are few; said once, at the route length, when there are several, as a
  // route length typed in kilometres makes them.
  void riassumi_oltre_il_percorso() {
    riassumi(oltre_griglia_, true);
    riassumi(oltre_fine_, false);
  }

  void riassumi(std::vector<oltre_il_percorso>& v, bool griglia) {
    if (v.empty()) return;
    const auto detto = [&](const oltre_il_percorso& o) {
      return "the " + std::string(o.r->nome) + " at " + std::to_string(o.posizione) + " m lies " +
             (griglia
                  ? "beyond the cell grid (positions up to " + std::to_string(o.guasto) + " m)"
                  : "beyond the route's end (" + std::to_string(c_.lunghezza.value_or(0)) + " m)");
    };
    const std::string effetto =
        griglia ? effetto_guasto(errore_oltre_griglia) + ": nothing of the text after it is read"
                : "it is placed past the end of the route";
    if (v.size() < 3 || c_.riga_lunghezza == 0) {
      for (const oltre_il_percorso& o : v) {
        rilievo x{.file = o.file,
                  .riga = o.riga,
                  .colonna = o.colonna,
                  .g = griglia ? gravita::errore : gravita::avviso,
                  .cosa = detto(o),
                  .effetto = effetto,
                  .rimedio = "check the position, or " + linea_lunghezza(),
                  .guasto = griglia ? errore_oltre_griglia : 0};
        x.legati.push_back({.file = c_.file_linea,
                            .riga = c_.riga_lunghezza,
                            .colonna = c_.colonna_lunghezza,
                            .cosa = "the route length"});
        rilievi_.push_back(std::move(x));
      }
    } else {
      int64_t massima = 0;
      for (const oltre_il_percorso& o : v) massima = std::max(massima, o.posizione);
      const oltre_il_percorso& primo = v.front();
      std::string cosa = "the route length " + std::to_string(c_.lunghezza.value_or(0)) +
                         " m is shorter than " + std::to_string(v.size()) +
                         " positions of the texts, up to " + std::to_string(massima) +
                         " m, the first the " + std::string(primo.r->nome) + " at " +
                         std::to_string(primo.posizione) + " m on line " +
                         std::to_string(primo.riga) + " of " + primo.file;
      if (c_.lunghezza && *c_.lunghezza > 0 && *c_.lunghezza * 1000 >= massima &&
          *c_.lunghezza < 10000) {
        cosa += " (is it written in kilometres?)";
      }
      rilievo x{.file = c_.file_linea,
                .riga = c_.riga_lunghezza,
                .colonna = c_.colonna_lunghezza,
                .g = griglia ? gravita::errore : gravita::avviso,
                .cosa = cosa,
                .effetto = griglia ? "the compiler refuses the first of them with fault " +
                                         std::to_string(errore_oltre_griglia) + " (" +
                                         significato_codice(errore_oltre_griglia) +
                                         ") and reads nothing of the text after it"
                                   : "they are placed past the end of the route",
                .rimedio = "write the route length in metres, as far as the last position",
                .guasto = griglia ? errore_oltre_griglia : 0};
      for (const oltre_il_percorso& o : v) {
        x.legati.push_back({.file = o.file,
                            .riga = o.riga,
                            .colonna = o.colonna,
                            .cosa = "the " + std::string(o.r->nome)});
      }
      rilievi_.push_back(std::move(x));
    }
    v.clear();
  }

  // The curve's radius class and side, carried in its token.
  void curva(const descrizione_riga& r, const campo_letto& t) {
    std::vector<char> cifre;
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
    const size_t dopo = m.find(minuscole(r.parole[0].parola)) + r.parole[0].parola.size();
    const bool destra = m.find('d', dopo) != std::string::npos;
    if (m.find('s') != std::string::npos && destra) {
      segnala(gravita::avviso, t.riga, t.colonna, cita(t.testo) + " holds both 'd' and 's'",
              "any 's' in the keyword makes the curve turn to the left",
              "write 'curvad' and the class for a right-hand curve, 'curvas' for a left-hand one");
    } else if (m.find('s') == std::string::npos && !destra) {
      segnala(gravita::avviso, t.riga, t.colonna,
              cita(t.testo) + " names no side: neither 'd' (right) nor 's' (left)",
              "a curve without an 's' turns to the right",
              "write 'curvad' and the class for a right-hand curve, 'curvas' for a left-hand one");
    }
  }

  // A time given as hours, minutes and seconds that land together in one
  // field, in seconds.
  static int64_t secondi_per(std::string_view unita) {
    return unita == "h" ? 3600 : unita == "min" ? 60 : unita == "s" ? 1 : 0;
  }

  static bool stessa_destinazione(const descrizione_campo& a, const descrizione_campo& b) {
    return a.va.in != luogo::nessuno && a.va.in == b.va.in && a.va.voce == b.va.voce &&
           a.va.campo_voce == b.va.campo_voce && a.va.campo_cella == b.va.campo_cella;
  }

  static bool in_orario(const descrizione_riga& r, const descrizione_campo& c) {
    if (secondi_per(c.unita) == 0) return false;
    for (const descrizione_campo& altro : r.campi) {
      if (&altro != &c && secondi_per(altro.unita) != 0 && stessa_destinazione(altro, c)) {
        return true;
      }
    }
    return false;
  }

  static std::string due_cifre(int64_t n) {
    return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
  }

  static std::string orologio(int64_t secondi) {
    return std::to_string(secondi / 3600) + ":" + due_cifre(secondi / 60 % 60) + ":" +
           due_cifre(secondi % 60);
  }

  // "; its time reads as 8:24:00" for a row with a time, as its values
  // were read; "" for one without.
  static std::string orario_letto(const descrizione_riga& r, const std::vector<valore_letto>& v) {
    int64_t secondi = 0;
    bool con_orario = false;
    for (const valore_letto& x : v) {
      if (!in_orario(r, *x.campo)) continue;
      con_orario = true;
      secondi += int64_t{x.n.valore} * secondi_per(x.campo->unita);
    }
    if (!con_orario || secondi < 0) return "";
    return "; its time reads as " + orologio(secondi);
  }

  // Scheduled times whose hours, minutes or seconds lie outside a day.
  void tempi(const descrizione_riga& r, const std::vector<valore_letto>& v) {
    const valore_letto* primo_fuori = nullptr;
    int64_t secondi = 0;
    std::string scritto, limiti;
    for (const valore_letto& x : v) {
      if (!in_orario(r, *x.campo)) continue;
      const int64_t n = x.n.valore;
      secondi += n * secondi_per(x.campo->unita);
      scritto += scritto.empty() ? std::to_string(n) : ":" + due_cifre(n);
      limiti += (limiti.empty() ? "" : ", ") + std::string(x.campo->nome) + " " +
                intervallo_testo(x.campo->ammesso);
      if (!primo_fuori && (n < x.campo->ammesso.minimo || n > x.campo->ammesso.massimo)) {
        primo_fuori = &x;
      }
    }
    if (!primo_fuori) return;
    std::string effetto = "stored as " + std::to_string(secondi) + " s";
    if (secondi >= 0) effetto += ", which reads as " + orologio(secondi);
    segnala(gravita::avviso, primo_fuori->letto.riga, primo_fuori->letto.colonna,
            "the time " + scritto + " of the " + std::string(r.nome) + " is not a time of day (" +
                limiti + ")",
            effetto, "keep each within its range");
  }

  const modello* m_ = nullptr;
  std::array<std::string, 2> file_;
  bool prosegui_;
  contesto_controllo c_;
  std::vector<rilievo> rilievi_;
  std::array<fermata_testo, 2> fermate_{};

  // The text being read.
  int quale_ = 0;
  const descrizione_testo* d_ = nullptr;
  const char* origine_ = nullptr;  // the compiler's text, while it is read
  std::string copia_;
  std::string_view testo_;  // the judge's copy
  std::vector<std::string_view> righe_;
  bool aperta_ = false;
  int riga_apertura_ = 1;
  std::vector<rilievo> prima_;           // entries before the opening, said once it is found
  std::optional<campo_letto> vicino_;    // a section name close to the opening
  std::optional<campo_letto> chiusura_;  // the section name that closed a section
  size_t sezione_ = 0;
  const descrizione_riga* ultima_ = nullptr;
  std::vector<valore_letto> ultimi_valori_;
  bool ultimo_testo_ = false;
  int riga_valori_ = 0;    // line of the last value of the last entry read whole
  int riga_ignorata_ = 0;  // a line already judged: its further fields are not
  int riga_commento_ = 0;  // line of the last comment token passed over

  // The row being read, and what the rows before it left.
  std::optional<voce_in_lettura> corrente_;
  std::vector<proprietario> proprietari_;
  struct precedente {
    int64_t posizione;
    int riga;
    int64_t fine;
  };
  std::map<const descrizione_riga*, precedente> ultimi_;
  std::map<const descrizione_riga*, rilettura_differita> pendenti_;
  std::vector<rilettura_differita> differiti_;
  std::vector<oltre_il_percorso> oltre_griglia_;
  std::vector<oltre_il_percorso> oltre_fine_;
  std::map<std::pair<const descrizione_sezione*, std::string>, const descrizione_riga*> vicine_;
};

}  // namespace

std::unique_ptr<lettura_osservata> lettura_osservata::crea(std::string file_linea,
                                                           std::string file_treno, bool prosegui) {
  return std::make_unique<giudice>(std::move(file_linea), std::move(file_treno), prosegui);
}
