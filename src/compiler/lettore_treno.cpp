#include "compiler/lettore_treno.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "compiler/guasto_esecuzione.h"
#include "compiler/lettura_testo.h"
#include "compiler/memo_celle_stazione.h"
#include "compiler/memo_gradini.h"
#include "compiler/memo_punto_codice.h"
#include "compiler/memo_rallentamento.h"
#include "compiler/memo_segnale.h"
#include "model/arrotonda.h"

namespace {

// Least distance between the end of one station area and the start of the
// next, metres.
constexpr int32_t distanza_stazioni = 350;

// What the rows of the service text carry from one to the next.
struct stato_treno {
  lettura_testo& l;
  modello& m;
  int32_t prossima_voce_cartello;
  gradino velocita{};
  gradino aderenza{};
  int32_t numero_stazione = 1;
};

using gestore_treno = gestore<stato_treno>;

// A computed value that must fit a Long field; beyond it the run fails as a
// value that does not fit its destination.
int32_t in_long(int64_t v, lettura_testo& l) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    throw guasto_esecuzione(l.campi().riga(), "value does not fit a Long");
  }
  return static_cast<int32_t>(v);
}

seguito segnale(stato_treno& s, valori_riga& v, const std::string&) {
  const int32_t posizione = v.numero();
  int32_t x[10];
  for (int32_t& valore : x) valore = v.numero();
  if (v.oltre_griglia(posizione)) return seguito::esci;
  if (auto g = memo_segnale(s.m, posizione, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8],
                            x[9])) {
    return s.l.ferma(*g);
  }
  return s.l.ferma_su_codice_lasciato(posizione);
}

seguito rallentamento(stato_treno& s, valori_riga& v, const std::string&) {
  const int32_t x = v.numero();
  int32_t velocita_r = v.numero();
  int32_t lunghezza = v.numero();
  int32_t f_tt = v.numero();
  const int32_t f_ta = v.numero();
  int32_t d_v = v.numero();
  if (v.oltre_griglia(x)) return seguito::esci;
  if (auto g = memo_rallentamento(s.m, x, velocita_r, lunghezza, f_tt, f_ta, d_v)) {
    return s.l.ferma(*g);
  }
  return s.l.ferma_su_codice_lasciato(x);
}

seguito punto_codice(stato_treno& s, valori_riga& v, const std::string&) {
  const int32_t p = v.numero();
  const int32_t valore = v.numero();
  if (v.oltre_griglia(p)) return seguito::esci;
  if (auto g = memo_punto_codice(s.m, p, valore)) return s.l.ferma(*g);
  return seguito::prosegui;
}

seguito stazione(stato_treno& s, valori_riga& v, const std::string&) {
  modello& m = s.m;
  const int32_t r = s.numero_stazione;
  // The boards' texts stand above the next board record, and the loop stops
  // at the station that reaches it, so record r is free; even with the
  // table full of boards the first station still has record 1. This only
  // guards against a next board record below 1.
  if (r > s.prossima_voce_cartello || r >= voce_primo_cartello) {
    return s.l.ferma(errore_troppe_stazioni);
  }
  voce& st = m.tabella[static_cast<size_t>(r)];
  const std::span<const descrizione_campo> campi = v.riga().campi;

  // Every field reaches the record as it is read, so a failure in the middle
  // of the line leaves the fields before it stored.
  v.nella_voce(st);
  const int32_t p = st.posizione;
  if (v.oltre_griglia(p)) return seguito::esci;
  if (p % campi[0].multiplo != 0) return s.l.ferma(errore_posizione_stazione, p);
  v.nella_voce(st);
  const int32_t lunghezza = v.numero();
  if (lunghezza % campi[2].multiplo != 0) return s.l.ferma(errore_lunghezza_stazione, p);
  // The columns of the station table (tps to ac).
  while (v.prossimo_come_letto()) v.nella_voce(st);
  const int64_t ore = v.numero();
  const int64_t minuti = v.numero();
  const int64_t secondi = v.numero();
  v.nella_voce(st);
  st.orario = in_long(ore * 3600 + minuti * 60 + secondi, s.l);

  // The station area by kind.
  const descrizione_tipo_stazione& tipo = tipo_stazione(st.tipo);
  const int64_t pos = p;
  switch (tipo.area) {
    case area_stazione::corta:
      st.inizio = in_long(pos - lunghezza, s.l);
      st.fine = in_long(pos + coda_area_corta, s.l);
      break;
    case area_stazione::simmetrica:
      st.inizio = in_long(pos - lunghezza, s.l);
      st.fine = in_long(pos + lunghezza, s.l);
      break;
    case area_stazione::centrata: {
      const double meta = lunghezza / 2.0;
      st.inizio = in_long(piu_vicino(p - meta), s.l);
      st.fine = in_long(piu_vicino(p + meta + (st.mar != 0 ? allungo_mar : 0)), s.l);
      break;
    }
  }
  if (tipo.mar_azzerato) st.mar = 0;
  if (lunghezza < lunghezza_minima_tab) st.tab = 0;
  // The first station is the start of the run: it has neither.
  if (r == 1) {
    st.mar = 0;
    st.tab = 0;
  }

  if (auto g = memo_celle_stazione(m, r, st.tipo, st.fine)) {
    if (g->codice != errore_oltre_griglia) return s.l.ferma(*g);
    // The stop cell lies past the grid: the station goes beyond it as a
    // position past the bound does.
    g->posizione = p;
    s.l.registra(*g);
    return seguito::esci;
  }

  const voce& prima = m.tabella[static_cast<size_t>(r - 1)];
  if (r > 1 && int64_t{st.inizio} - distanza_stazioni < prima.fine) {
    guasto g{.codice = errore_stazioni_vicine, .posizione = p};
    intralcio& o = g.ostacolo;
    o.tipo = intralcio::genere::area_vicina;
    o.voce = r;
    o.inizio = st.inizio;
    o.nome_voce = st.nome;
    o.fine_precedente = prima.fine;
    o.nome_precedente = prima.nome;
    return s.l.ferma(std::move(g));
  }

  s.numero_stazione = r + 1;
  if (s.numero_stazione >= s.prossima_voce_cartello) return s.l.ferma(errore_troppe_stazioni);
  return seguito::prosegui;
}

constexpr gestore_treno gestori[] = {
    {righe_servizio[0], nelle_voci<stato_treno>},
    {righe_servizio[1], nelle_voci<stato_treno>},
    {righe_servizio[2], a_gradino<&stato_treno::velocita, gradino_velocita>},
    {righe_servizio[3], a_gradino<&stato_treno::aderenza, gradino_aderenza>},
    {righe_servizio[4], nelle_voci<stato_treno>},
    {righe_servizio[5], nelle_voci<stato_treno>},
    {righe_servizio[6], segnale},
    {righe_servizio[7], rallentamento},
    {righe_servizio[8], punto_codice},
    {righe_servizio[9], stazione},
};
static_assert(segue_le_righe(gestori, righe_servizio));

// The kilometric-progressive changes must fall on cell boundaries.
bool progressive_valide(const modello& m) {
  for (int r : {voce_progressiva_tre, voce_progressiva_due, voce_progressiva_uno}) {
    const voce& v = m.tabella[static_cast<size_t>(r)];
    if (v.inizio % metri_cella != 0 || v.fine % metri_cella != 0) return false;
  }
  return true;
}

}  // namespace

void leggi_treno(modello& m, fonte_testi& fonte, int32_t prossima_voce_cartello) {
  const std::optional<std::string> testo = fonte.leggi(testo_sorgente::treno);
  if (!testo) throw guasto_esecuzione(0, "the service description text is missing");
  lettura_testo l(m, *testo, origine_errore::treno);
  stato_treno s{l, m, prossima_voce_cartello};

  fine_sezione fine = fine_sezione::fine_testo;
  try {
    // Everything before the first field that holds "[generale]" is passed
    // over; a text without it reads nothing more.
    l.cerca_apertura(descrizione_treno.apertura);
    fine = leggi_sezione<stato_treno>(l, sezioni_treno[0], gestori, s);
  } catch (...) {
    fonte.elimina(testo_sorgente::treno);
    throw;
  }
  fonte.elimina(testo_sorgente::treno);
  if (fine == fine_sezione::fermati) return;

  completa_velocita(m, s.velocita);
  completa_aderenza(m, s.aderenza);
  if (!progressive_valide(m)) {
    // The changes come from the line text: the fault names no line of this
    // one.
    registra_guasto(m, {.codice = errore_progressiva, .origine = origine_errore::linea});
  }
}
