// The one reading skeleton under both source texts. A reader is a table of
// handlers, one for each keyword row of its text's description in the same
// order; the skeleton runs the token loop, passes over comments, scans for
// the opening "[generale]", tests every row on every token (each matching
// row runs, in table order), reads each row's values with the widths its
// description gives, applies the bounds rule, closes a section where its
// description says, and stamps every fault with the text and the line it
// came from. Where the texts differ, the description says how (the comment
// counts, whether the end stops the skipping, whether a section name closes
// the section, the bounds margins).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "compiler/ascolto_lettura.h"
#include "compiler/descrizione_testi.h"
#include "compiler/lettore_campi.h"
#include "model/modello.h"

// How the reading goes on after a row.
enum class seguito : uint8_t {
  prosegui,  // the next row, the next token
  esci,      // leave the text's loop; its closing steps still run
  fermati,   // the reading of the text ends at once, without its closing steps
};

// How the reading of a section ended.
enum class fine_sezione : uint8_t {
  fine_testo,  // its loop reached the end of the text
  chiusa,      // a section name closed it
  esci,        // a row left the loop
  fermati,     // a row stopped the reading
};

// The bounds rule, one for every position of both texts: a position p is
// accepted while p + margine <= 50 * ultima_cella, exactly (in 64 bits).
inline bool entro_griglia(int32_t p, int32_t margine, int32_t ultima_cella) {
  return int64_t{p} + margine <= int64_t{ultima_cella} * metri_cella;
}

// The reading of one text: the field reader, the token and the faults.
class lettura_testo {
 public:
  // The reader keeps a view of `testo`, which must outlive it.
  lettura_testo(modello& m, std::string_view testo, origine_errore quale);

  modello& m() { return m_; }
  lettore_campi& campi() { return campi_; }
  // Who hears the reading, or nullptr.
  ascolto_lettura* ascolto() const { return m_.ascolto; }
  // The field read last, as the listener is told of it.
  campo_visto visto() const { return {campi_.ultimo_campo(), campi_.riga(), campi_.colonna()}; }
  bool con_piano() const { return m_.j != 0; }

  // Reads the next field as the token, held in the model's riga_letta.
  const std::string& leggi_parola();

  // Reads tokens until one holds `apertura` (case ignored). False when the
  // end of the text was reached with the last read, whatever it held.
  bool cerca_apertura(std::string_view apertura);

  // Passes over up to the section's number of consecutive comment tokens,
  // counted in `saltati`. False when the end of the text stopped it (only
  // where the rule tests the end; elsewhere a skip past the end is a
  // run-time failure).
  bool salta_commenti(const descrizione_sezione& sezione, int& saltati);

  // A run-time failure when no route length has sized the grid.
  void richiedi_griglia() const;

  // The bounds rule (entro_griglia) on the model's grid: beyond it, code 15
  // with p is recorded and true returned. Needs the grid.
  bool oltre_griglia(int32_t p, int32_t margine);

  // Records a fault with this text and the line of the field read last: the
  // one place where a fault of either text gets its text and line.
  void registra(guasto g);

  // registra and stop the reading.
  seguito ferma(guasto g) {
    registra(std::move(g));
    return seguito::fermati;
  }
  seguito ferma(int32_t codice) { return ferma(guasto{.codice = codice}); }
  seguito ferma(int32_t codice, int32_t posizione) {
    return ferma(guasto{.codice = codice, .posizione = posizione});
  }

  // After a placement: a code left in the model by an earlier fault (the
  // line text's code 15, read on into the service text) stops the reading
  // here too, with this row's position; the fault recorded is that code at
  // this line, caused by the earlier fault. prosegui when no code was left.
  seguito ferma_su_codice_lasciato(int32_t posizione);

 private:
  modello& m_;
  lettore_campi campi_;
  origine_errore quale_;
};

// The values of one row, read one at a time in the order and with the widths
// its description gives. A handler that reads beyond its row, or reads a
// number where its row has text, is a programming error (std::logic_error).
class valori_riga {
 public:
  valori_riga(lettura_testo& l, const descrizione_riga& riga) : l_(l), riga_(riga) {}

  // The next field, read as its description's width says (Long, Integer or
  // Byte), so a value that does not fit is a run-time failure.
  int32_t numero();
  // The next field as text.
  std::string testo();
  // The next field, read as numero or testo does, stored as it is read into
  // its field of record r: the row's own record (a station's) or the fixed
  // one its destination names.
  void nella_voce(voce& r);
  // Whether the next field is one stored as it is read into a record.
  bool prossimo_come_letto() const;

  // The bounds rule for the row's position, with the row's margin.
  bool oltre_griglia(int32_t posizione) { return l_.oltre_griglia(posizione, riga_.margine); }

  const descrizione_riga& riga() const { return riga_; }
  // Every value of the row has been read.
  bool completa() const { return letti_ == riga_.campi.size(); }
  size_t letti() const { return letti_; }

 private:
  const descrizione_campo& prossimo();

  lettura_testo& l_;
  const descrizione_riga& riga_;
  size_t letti_ = 0;
};

// A row of a reader's table: the row's description and its handler, which
// reads the row's values (the token is passed for rows whose token carries
// a value) and applies them.
template <class Stato>
struct gestore {
  const descrizione_riga* riga;
  seguito (*gestisci)(Stato& s, valori_riga& v, const std::string& token);
};

// The handler of a row of a position and a value laid as a step function
// from that position on (gradient, speed, adhesion): both values read, the
// bounds rule, then `posa` with the reader's cursor of that step.
template <auto cursore, auto posa, class Stato>
seguito a_gradino(Stato& s, valori_riga& v, const std::string&) {
  const int32_t p = v.numero();
  const int32_t valore = v.numero();
  if (v.oltre_griglia(p)) return seguito::esci;
  posa(s.m, s.*cursore, p, valore);
  return seguito::prosegui;
}

// The handler of a row whose every value goes, as it is read, into its
// field of a fixed record (the general values).
template <class Stato>
seguito nelle_voci(Stato& s, valori_riga& v, const std::string&) {
  while (!v.completa()) {
    const descrizione_campo& c = v.riga().campi[v.letti()];
    v.nella_voce(s.m.tabella.at(static_cast<size_t>(c.va.voce)));
  }
  return seguito::prosegui;
}

// Whether a table of handlers follows the rows of a section one for one, in
// their order.
template <class Stato, size_t N>
constexpr bool segue_le_righe(const gestore<Stato> (&g)[N], righe_sezione r) {
  if (N != r.size()) return false;
  for (size_t k = 0; k < N; ++k) {
    if (g[k].riga != &r[k]) return false;
  }
  return true;
}

// A handler returned prosegui without reading every value of its row.
[[noreturn]] void riga_incompleta(const descrizione_riga& riga);

// A run-time failure raised inside a handler by a step that knows no line
// (riga 0) gets the line of the field read last; any other passes unchanged.
[[noreturn]] void rilancia_con_riga(lettura_testo& l);

// A reading that a listener asked to go on past a stop: the code the stop
// left no longer stops the rows after it, and the reading goes on from the
// next line.
void prosegui_dopo_fermata(lettura_testo& l);

// A row's run-time failure, told to the listener `a`: true when it asked to
// read on (prosegui_dopo_fermata done), false when the failure is to be
// raised.
bool prosegui_dopo_errore(lettura_testo& l, ascolto_lettura& a, const descrizione_riga& riga);

// The loop of one section: each token that is not the last of the text and
// not a skipped comment is tested against every row in table order; each
// row it matches reads its values and runs its handler.
template <class Stato>
fine_sezione leggi_sezione(lettura_testo& l, const descrizione_sezione& sezione,
                           std::span<const gestore<Stato>> gestori, Stato& s) {
  lettore_campi& campi = l.campi();
  ascolto_lettura* const a = l.ascolto();
  while (!campi.fine()) {
    l.leggi_parola();
    if (campi.fine()) {
      if (a) a->ultimo_campo(l.visto(), sezione);
      break;  // the last token is never examined
    }
    int saltati = 0;
    if (!l.salta_commenti(sezione, saltati)) {
      if (a) a->ultimo_campo(l.visto(), sezione);
      return fine_sezione::fine_testo;
    }
    const std::string token = l.m().riga_letta;
    const campo_visto visto_token = l.visto();
    if (a) a->parola(visto_token, sezione, saltati);
    bool fermata = false;
    for (const gestore<Stato>& g : gestori) {
      if (!corrisponde(*g.riga, token, l.con_piano())) continue;
      if (a) a->riga_iniziata(*g.riga, visto_token);
      valori_riga v(l, *g.riga);
      seguito dopo = seguito::prosegui;
      try {
        dopo = g.gestisci(s, v, token);
      } catch (...) {
        if (a && prosegui_dopo_errore(l, *a, *g.riga)) {
          fermata = true;
          break;
        }
        rilancia_con_riga(l);
      }
      if (a) a->riga_finita(*g.riga, dopo == seguito::prosegui);
      if (dopo != seguito::prosegui && a && a->prosegui_dopo_fermata()) {
        prosegui_dopo_fermata(l);
        fermata = true;
        break;
      }
      if (dopo == seguito::esci) return fine_sezione::esci;
      if (dopo == seguito::fermati) return fine_sezione::fermati;
      if (!v.completa()) riga_incompleta(*g.riga);
    }
    if (fermata) continue;
    if (sezione.chiusa_da_intestazione && chiude_sezione(token, sezione.commenti.segno)) {
      if (a) a->sezione_chiusa(visto_token);
      return fine_sezione::chiusa;
    }
  }
  return fine_sezione::fine_testo;
}
