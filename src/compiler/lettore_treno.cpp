#include "compiler/lettore_treno.h"

#include <limits>
#include <optional>
#include <string>

#include "compiler/celle_stazione.h"
#include "compiler/gradini.h"
#include "compiler/guasto_esecuzione.h"
#include "compiler/lettore_campi.h"
#include "compiler/memo_rallentamento.h"
#include "compiler/memo_segnale.h"
#include "compiler/parole_chiave.h"
#include "compiler/punto_codice.h"
#include "model/arrotonda.h"

namespace {

// How the reading goes on after a line.
enum class seguito {
  prosegui,  // next line
  esci,      // leave the loop; the closing steps still run (code 15)
  fermati,   // return at once, without the closing steps
};

// Room a line's position must leave before the end of the grid, metres.
constexpr int32_t margine_linea = 100;
constexpr int32_t margine_stazione = 800;
// Least distance between the end of one station area and the start of the
// next, metres.
constexpr int32_t distanza_stazioni = 350;

struct lettura {
  modello& m;
  lettore_campi& campi;
  gradino velocita;
  gradino aderenza;
  int32_t numero_stazione = 1;
  int32_t prossima_voce_cartello;

  // Every fault of this reader names the service text and the line where
  // the reader stands.
  void segnala(int32_t codice) {
    registra_errore(m, codice);
    m.origine = origine_errore::treno;
    m.riga_errore = campi.riga();
  }
  void segnala(int32_t codice, int32_t posizione) {
    registra_errore(m, codice, posizione);
    m.origine = origine_errore::treno;
    m.riga_errore = campi.riga();
  }

  // The upper bound of a line's position: code 15 and the loop is left.
  bool oltre_griglia(int32_t p, int32_t margine) {
    if ((static_cast<double>(p) + margine) / 50.0 <= m.ultima_cella) return false;
    segnala(15, p);
    return true;
  }

  seguito leggi_velocita();
  seguito leggi_aderenza();
  seguito leggi_segnale();
  seguito leggi_rallentamento();
  seguito leggi_codice();
  seguito leggi_stazione();
};

// A computed value that must fit a Long field; beyond it the run fails as a
// value that does not fit its destination.
int32_t in_long(int64_t v, const lettore_campi& campi) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    throw guasto_esecuzione(campi.riga(), "value does not fit a Long");
  }
  return static_cast<int32_t>(v);
}

seguito lettura::leggi_velocita() {
  const int32_t p = campi.leggi_long();
  const int32_t v = campi.leggi_long();
  if (oltre_griglia(p, margine_linea)) return seguito::esci;
  try {
    gradino_velocita(m, velocita, p, v);
  } catch (const guasto_esecuzione& g) {
    throw guasto_esecuzione(campi.riga(), g.what());
  }
  return seguito::prosegui;
}

seguito lettura::leggi_aderenza() {
  const int32_t p = campi.leggi_long();
  const int32_t a = campi.leggi_long();
  if (oltre_griglia(p, margine_linea)) return seguito::esci;
  gradino_aderenza(m, aderenza, p, a);
  return seguito::prosegui;
}

seguito lettura::leggi_segnale() {
  const int32_t posizione = campi.leggi_long();
  int32_t sx = campi.leggi_long();
  int32_t s1 = campi.leggi_long();
  int32_t s2 = campi.leggi_long();
  int32_t s3 = campi.leggi_long();
  int32_t rapp = campi.leggi_long();
  int32_t dx = campi.leggi_long();
  int32_t d1 = campi.leggi_long();
  int32_t d2 = campi.leggi_long();
  int32_t d3 = campi.leggi_long();
  int32_t tempo = campi.leggi_long();
  if (oltre_griglia(posizione, margine_linea)) return seguito::esci;
  memo_segnale(m, posizione, sx, s1, s2, s3, rapp, dx, d1, d2, d3, tempo);
  // Any code found here stops the reading, also one an earlier step left.
  if (m.codice_errore > 0) {
    segnala(m.codice_errore, posizione);
    return seguito::fermati;
  }
  return seguito::prosegui;
}

seguito lettura::leggi_rallentamento() {
  const int32_t x = campi.leggi_long();
  int32_t v = campi.leggi_long();
  int32_t l = campi.leggi_long();
  int32_t f_tt = campi.leggi_long();
  const int32_t f_ta = campi.leggi_long();
  int32_t d_v = campi.leggi_long();
  if (oltre_griglia(x, margine_linea)) return seguito::esci;
  memo_rallentamento(m, x, v, l, f_tt, f_ta, d_v);
  if (m.codice_errore > 0) {
    segnala(m.codice_errore, x);
    return seguito::fermati;
  }
  return seguito::prosegui;
}

seguito lettura::leggi_codice() {
  const int32_t p = campi.leggi_long();
  const int32_t valore = campi.leggi_long();
  if (oltre_griglia(p, margine_linea)) return seguito::esci;
  if (!memo_punto_codice(m, p, valore)) {
    segnala(7, p);
    return seguito::fermati;
  }
  return seguito::prosegui;
}

seguito lettura::leggi_stazione() {
  const int32_t r = numero_stazione;
  // The boards' texts stand above the next board record, and the loop stops
  // at the station that reaches it, so record r is free; even with the
  // table full of boards the first station still has record 1. This only
  // guards against a next board record below 1.
  if (r > prossima_voce_cartello || r >= voce_primo_cartello) {
    segnala(10);
    return seguito::fermati;
  }
  voce& v = m.tabella[static_cast<size_t>(r)];

  // Every field reaches the record as it is read, so a failure in the middle
  // of the line leaves the fields before it stored.
  v.posizione = campi.leggi_long();
  const int32_t p = v.posizione;
  if (oltre_griglia(p, margine_stazione)) return seguito::esci;
  if (p % 50 != 0) {
    segnala(8, p);
    return seguito::fermati;
  }
  v.tipo = campi.leggi_byte();
  const int32_t lunghezza = campi.leggi_long();
  if (lunghezza % 100 != 0) {
    segnala(9, p);
    return seguito::fermati;
  }
  v.tps = campi.leggi_byte();
  v.tab = campi.leggi_byte();
  v.mar = campi.leggi_byte();
  v.d2_a = campi.leggi_integer();
  v.d3_a = campi.leggi_integer();
  v.rap = campi.leggi_byte();
  v.d1_b = campi.leggi_integer();
  v.d2_b = campi.leggi_integer();
  v.d3_b = campi.leggi_integer();
  v.ac = campi.leggi_byte();
  const int64_t ore = campi.leggi_long();
  const int64_t minuti = campi.leggi_long();
  const int64_t secondi = campi.leggi_long();
  v.nome = campi.leggi_testo();
  v.orario = in_long(ore * 3600 + minuti * 60 + secondi, campi);

  // The station area by kind.
  const int64_t pos = p;
  if (v.tipo == 5 || v.tipo == 6) {
    v.inizio = in_long(pos - lunghezza, campi);
    v.fine = in_long(pos + 150, campi);
    v.mar = 0;
  } else if (v.tipo == 7 || v.tipo == 8) {
    v.inizio = in_long(pos - lunghezza, campi);
    v.fine = in_long(pos + lunghezza, campi);
    v.mar = 0;
  } else {
    const double meta = lunghezza / 2.0;
    v.inizio = in_long(piu_vicino(p - meta), campi);
    v.fine = in_long(piu_vicino(p + meta + (v.mar != 0 ? 50 : 0)), campi);
  }
  if (lunghezza < 600) v.tab = 0;
  // The first station is the start of the run: it has neither.
  if (r == 1) {
    v.mar = 0;
    v.tab = 0;
  }

  switch (memo_celle_stazione(m, r, v.tipo, v.fine)) {
    case esito_celle_stazione::posate:
      break;
    case esito_celle_stazione::fine_troppo_bassa:
      segnala(24);
      return seguito::fermati;
    case esito_celle_stazione::fuori_griglia:
      // The stop cell lies past the grid: the station goes beyond it as a
      // position past the bound does.
      segnala(15, p);
      return seguito::esci;
  }

  if (r > 1 && int64_t{v.inizio} - distanza_stazioni < m.tabella[static_cast<size_t>(r - 1)].fine) {
    segnala(22, p);
    return seguito::fermati;
  }

  numero_stazione = r + 1;
  if (numero_stazione >= prossima_voce_cartello) {
    segnala(10);
    return seguito::fermati;
  }
  return seguito::prosegui;
}

// The ten line kinds, tested in this order on every top-level field; a field
// may match several, each handler reading its own values.
seguito interpreta(lettura& l, const std::string& campo) {
  modello& m = l.m;
  lettore_campi& campi = l.campi;
  seguito s = seguito::prosegui;
  if (contiene_senza_maiuscole(campo, "frenata") && contiene_senza_maiuscole(campo, "massa")) {
    m.tabella[voce_percorso].inizio = campi.leggi_long();
  }
  if (contiene_senza_maiuscole(campo, "vetture")) {
    m.tabella[voce_percorso].posizione = campi.leggi_long();
  }
  if (contiene_senza_maiuscole(campo, "velocit")) {
    if ((s = l.leggi_velocita()) != seguito::prosegui) return s;
  }
  if (contiene_senza_maiuscole(campo, "aderenza")) {
    if ((s = l.leggi_aderenza()) != seguito::prosegui) return s;
  }
  if (contiene_senza_maiuscole(campo, "orologio")) {
    voce& treno = m.tabella[voce_treno];
    treno.d1_b = campi.leggi_integer();
    treno.d2_b = campi.leggi_integer();
    treno.d3_b = campi.leggi_integer();
  }
  if (contiene_senza_maiuscole(campo, "sabbia")) {
    m.tabella[voce_treno].d2_a = campi.leggi_integer();
  }
  if (contiene_senza_maiuscole(campo, "segnale")) {
    if ((s = l.leggi_segnale()) != seguito::prosegui) return s;
  }
  if (contiene_senza_maiuscole(campo, "rallentamento")) {
    if ((s = l.leggi_rallentamento()) != seguito::prosegui) return s;
  }
  if (contiene_senza_maiuscole(campo, "abbattimento")) {
    if ((s = l.leggi_codice()) != seguito::prosegui) return s;
  }
  if (contiene_senza_maiuscole(campo, "stazione")) {
    if ((s = l.leggi_stazione()) != seguito::prosegui) return s;
  }
  return s;
}

bool commento(const std::string& campo) {
  return campo.find('-') != std::string::npos;
}

// Reads the text from "[generale]" on. False when a fault stopped it at once.
bool leggi_righe(lettura& l) {
  modello& m = l.m;
  lettore_campi& campi = l.campi;
  // Everything before the first field that contains "[generale]" is skipped.
  do {
    m.riga_letta = campi.leggi_testo();
  } while (!contiene_senza_maiuscole(m.riga_letta, "[generale]") && !campi.fine());

  while (!campi.fine()) {
    // The field that reaches the end of the text is not interpreted.
    m.riga_letta = campi.leggi_testo();
    if (campi.fine()) break;
    // Up to two comment fields in a row are passed over.
    if (commento(m.riga_letta)) {
      m.riga_letta = campi.leggi_testo();
      if (campi.fine()) break;
      if (commento(m.riga_letta)) {
        m.riga_letta = campi.leggi_testo();
        if (campi.fine()) break;
      }
    }
    switch (interpreta(l, m.riga_letta)) {
      case seguito::prosegui:
        break;
      case seguito::esci:
        return true;
      case seguito::fermati:
        return false;
    }
  }
  return true;
}

// The kilometric-progressive changes must fall on cell boundaries.
bool progressive_valide(const modello& m) {
  for (int r : {voce_progressiva_tre, voce_progressiva_due, voce_progressiva_uno}) {
    const voce& v = m.tabella[static_cast<size_t>(r)];
    if (v.inizio % 50 != 0 || v.fine % 50 != 0) return false;
  }
  return true;
}

}  // namespace

void leggi_treno(modello& m, fonte_testi& fonte, int32_t prossima_voce_cartello) {
  const std::optional<std::string> testo = fonte.leggi(testo_sorgente::treno);
  if (!testo) throw guasto_esecuzione(0, "the service description text is missing");
  lettore_campi campi(*testo);
  lettura l{m, campi, {}, {}, 1, prossima_voce_cartello};

  bool completa = false;
  try {
    completa = leggi_righe(l);
  } catch (...) {
    fonte.elimina(testo_sorgente::treno);
    throw;
  }
  fonte.elimina(testo_sorgente::treno);
  if (!completa) return;

  completa_velocita(m, l.velocita);
  completa_aderenza(m, l.aderenza);
  if (!progressive_valide(m)) {
    // The changes come from the line text: the fault names no line of this
    // one.
    registra_errore(m, 2);
    m.origine = origine_errore::linea;
    m.riga_errore = 0;
  }
}
