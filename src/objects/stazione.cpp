#include "objects/stazione.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "compiler/descrizione_testi.h"
#include "compiler/memo_celle_stazione.h"
#include "compiler/stati_lettura.h"
#include "decompiler/ricostruzione.h"
#include "drawings/oggetti_scenario.h"
#include "model/arrotonda.h"

// Least distance between the end of one station area and the start of the
// next, metres.
constexpr int32_t distanza_stazioni = 350;

seguito oggetto_stazione::leggi(stato_treno& s, valori_riga& v, const std::string&) {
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

namespace {

// The stop cell of a station whose kind has one; -1 when it has none.
int64_t cella_di_fermata(const voce& v) {
  if (!tipo_stazione(v.tipo).fermata) return -1;
  const double q = static_cast<double>(v.fine) / metri_cella - 1.0;
  if (!(q > 1.0)) return -1;
  return piu_vicino(q);
}

// The line of the station in record r. Its fields are read back from the
// record where they are kept as read (m-a-r with what the area shows of it);
// its length from the area, its time from the record's.
riga_ricostruita stazione(int r, const voce& v) {
  const int64_t p = v.posizione;
  int64_t lunghezza = 0;
  int32_t mar = v.mar;
  auto incoerente = [&](const std::string& cosa) {
    rifiuta_voce(r,
                 "station " + citato(v.nome) + " of kind " + std::to_string(v.tipo) + ": " + cosa);
  };
  const descrizione_tipo_stazione& genere = tipo_stazione(v.tipo);
  if (genere.area != area_stazione::centrata) {
    lunghezza = p - v.inizio;
    const int64_t fine = genere.area == area_stazione::corta ? p + coda_area_corta : p + lunghezza;
    if (v.fine != fine) {
      incoerente("its area " + std::to_string(v.inizio) + " to " + std::to_string(v.fine) +
                 " m is not one its kind gives around " + std::to_string(p) + " m");
    }
  } else {
    const int64_t meta = p - v.inizio;
    lunghezza = 2 * meta;
    if (v.fine == p + meta + allungo_mar) {
      // The first station keeps no m-a-r, but its area still shows it.
      if (r == 1) mar = 1;
      if (mar == 0) incoerente("its area ends 50 m late, which only a non-zero m-a-r gives");
    } else if (v.fine == p + meta) {
      if (mar != 0) {
        incoerente("m-a-r " + std::to_string(mar) + ", but its area does not end 50 m late");
      }
    } else {
      incoerente("its area " + std::to_string(v.inizio) + " to " + std::to_string(v.fine) +
                 " m is not centred on " + std::to_string(p) + " m");
    }
  }
  if (genere.mar_azzerato && v.mar != 0) {
    incoerente("m-a-r " + std::to_string(v.mar) + ", which its kind clears");
  }
  if (v.tab != 0 && (r == 1 || lunghezza < lunghezza_minima_tab)) {
    incoerente("t-a-b " + std::to_string(v.tab) +
               ", which the build clears for the first station and below 600 m");
  }
  if (lunghezza < INT32_MIN || lunghezza > INT32_MAX) incoerente("its length does not fit a line");
  if (!testo_leggibile(v.nome)) {
    incoerente("the name cannot stand in a line (a comma, a line end or blanks around it)");
  }
  voce letta = v;
  letta.mar = static_cast<uint8_t>(mar);
  // The values not kept as read, in the row's order: the length, then the
  // hours, minutes and seconds of the time.
  const bool ora = v.orario >= 0;
  const int64_t altri[] = {lunghezza, ora ? v.orario / 3600 : 0, ora ? v.orario % 3600 / 60 : 0,
                           ora ? v.orario % 60 : v.orario};
  riga_ricostruita l{oggetto_stazione::righe[0], {}, {}, {}};
  size_t k = 0;
  for (const descrizione_campo& c : l.riga->campi) {
    if (c.va.in == luogo::voce && c.va.come_letto) {
      if (c.letto == larghezza::testo) {
        l.testo = rileggi_testo_come_letto(letta, c);
      } else {
        l.numeri.push_back(rileggi_come_letto(letta, c));
      }
    } else {
      if (k == std::size(altri)) throw std::logic_error("the station row's fields have changed");
      l.numeri.push_back(altri[k++]);
    }
  }
  if (k != std::size(altri)) throw std::logic_error("the station row's fields have changed");
  return l;
}

// The record's fields the lines above leave out, in file order: the table
// columns and the time in seconds.
std::vector<std::pair<std::string, std::string>> campi_della_voce(const voce& v) {
  const membro<voce> mostrati[] = {&voce::tipo, &voce::inizio, &voce::fine, &voce::posizione,
                                   &voce::nome};
  std::vector<std::pair<std::string, std::string>> r;
  for (const campo_voce& c : campi_voce) {
    if (std::find(std::begin(mostrati), std::end(mostrati), c.campo) != std::end(mostrati) ||
        significato_in(c, genere_voce::stazione).testo == nullptr) {
      continue;
    }
    r.push_back(campo_descritto(c.nome, numero_di(v, c.campo)));
  }
  return r;
}

}  // namespace

void oggetto_stazione::ricostruisci(ricostruzione& r) {
  int ultima_stazione = 0;
  for (int k = 1; k <= r.prossima_voce_cartello; ++k) {
    if (!voce_vuota(r.tab[static_cast<size_t>(k)])) ultima_stazione = k;
  }
  std::vector<int64_t> fermata_di(static_cast<size_t>(ultima_stazione) + 1, -1);
  for (int k = 1; k <= ultima_stazione; ++k) {
    const voce& v = r.tab[static_cast<size_t>(k)];
    if (voce_vuota(v)) {
      rifiuta_voce(k, "empty, but record " + std::to_string(ultima_stazione) +
                          " holds a station: stations fill the records from 1 without a gap");
    }
    r.righe.push_back(stazione(k, v));
    fermata_di[static_cast<size_t>(k)] = cella_di_fermata(v);
  }
  for (int32_t i = 0; i <= r.ultima(); ++i) {
    if (r.c(i).tipo != tipo_fermata) continue;
    const int k = r.c(i).valore_1;
    if (k < 1 || k > ultima_stazione || fermata_di[static_cast<size_t>(k)] != i) {
      rifiuta_cella(i, "the stop cell of record " + std::to_string(k) +
                           ", which holds no station whose area ends here");
    }
  }
}

void oggetto_stazione::descrivi(const scenario_compilato& s,
                                const std::vector<stazione_scenario>& stazioni,
                                std::vector<oggetto_descritto>& r) {
  for (const stazione_scenario& x : stazioni) {
    const voce& v = s.tabella[x.k];
    r.push_back({"area_stazione",
                 "stazioni",
                 x.inizio,
                 x.fine,
                 std::nullopt,
                 "station " + x.nome + " (record " + std::to_string(x.k) + ")",
                 x.nome,
                 {{"",
                   {{"position", metri_testo(x.posizione)},
                    {"area", std::to_string(x.inizio) + " to " + metri_testo(x.fine)},
                    {"stop cell", x.cella_fermata ? cella_e_metri(*x.cella_fermata) : "none"},
                    {"scheduled time", orario_testo(v.orario)},
                    campo_descritto("kind (tipo)", v.tipo)}},
                  {"record fields", campi_della_voce(v)}}});
  }
}
