// A small compiled scenario built straight into the model, for the tests of
// the decoders and of the author tool: a 3 km route with one curve, two
// stations, a name board, a signal, boards and a code point.
#pragma once

#include <cstdint>

#include "model/campi.h"
#include "model/modello.h"

inline modello scenario_di_prova() {
  modello m;
  m.nome_scenario = "Prova";
  m.numero_treno = "123";
  m.j = 1;
  dimensiona(m, 3000);  // cells 0 to 200, plan metres 0 to 10000
  m.tabella[voce_scenario].nome = "Prova";
  m.tabella[voce_scenario].d2_a = marcatore_tabella;
  m.tabella[voce_treno].nome = "123";
  m.tabella[voce_percorso].fine = 3000;
  m.tabella[voce_percorso].posizione = 6;

  voce& a = m.tabella[1];
  a.tipo = 8;
  a.inizio = -500;
  a.fine = 500;
  a.nome = "ALFA";
  a.orario = 64200;
  voce& b = m.tabella[2];
  b.tipo = 2;
  b.posizione = 2500;
  b.inizio = 2200;
  b.fine = 2800;
  b.nome = "CITT\xC0 BETA";  // one byte for the accented letter
  b.orario = 64800;
  m.tabella[80].nome = "(BIVIO)";

  m.celle[9] = {.tipo = tipo_fermata, .valore_1 = 1};
  m.celle[55] = {.tipo = tipo_fermata, .valore_1 = 2};
  m.celle[22] = {.tipo = tipo_indicatori_v_max, .valore_1 = 1717, .valore_2 = 1818};
  m.celle[30] = {.tipo = tipo_cartello, .valore_1 = 80};
  m.celle[40] = {.tipo = tipo_segnale, .valore_1 = 21, .valore_4 = 60, .tempo = 101};
  m.celle[38].marca = 61;
  m.celle[46] = {.tipo = tipo_codice, .valore_1 = 270};
  m.celle[1].valore_1 = 5121;
  m.celle[1].valore_2 = 1234;
  for (int32_t i = 0; i <= m.ultima_cella - 3; ++i) {
    cella& c = m.celle[static_cast<size_t>(i)];
    c.velocita = i < 13 ? 6 : 19;
    c.pendenza = i < 10 ? 100 : 93;
    c.aderenza = 3;
  }

  // Straight along coordinate 1, then a right-hand curve from metre 1000 to
  // 1500; the last two metres stay empty.
  tracciato_piano t;
  t.crea(m.tracciato.ultimo_metro());
  t.metti_intero(0, 0, 0);
  t.metti_intero(0, 1, 0);
  t.metti_intero(1, 0, 0);
  t.metti_intero(1, 1, 1);
  double x = 0, y = 1, dx = 0, dy = 1;
  for (int32_t metro = 2; metro <= t.ultimo_metro() - 2; ++metro) {
    const double k = metro > 1000 && metro <= 1500 ? 0.002 : 0.0;
    const double nx = dx + k * dy, ny = dy - k * dx;
    dx = nx;
    dy = ny;
    x += dx;
    y += dy;
    t.metti_doppio(metro, 0, x);
    t.metti_doppio(metro, 1, y);
  }
  m.tracciato = piano_modello(std::move(t));
  return m;
}

// The same scenario with extreme values that well-formed files may still
// hold: a route of 2147483647 m, station places at both ends of the Long
// range, a name board that points at no record.
inline modello scenario_di_prova_estremo() {
  modello m = scenario_di_prova();
  m.tabella[voce_percorso].fine = INT32_MAX;
  m.tabella[1].posizione = INT32_MIN;
  m.tabella[1].inizio = INT32_MIN;
  m.tabella[2].fine = INT32_MAX;
  m.celle[30].valore_1 = -5;
  return m;
}
