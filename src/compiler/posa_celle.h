// What every placement on the cell grid shares: turning a position into a
// cell index and a cell index back into a position, knowing whether a cell
// may take an object, saying what refused it, and storing a value in a field
// narrower than the Long it was computed in.
#pragma once

#include <cstdint>

#include "model/arrotonda.h"
#include "model/modello.h"

// nearest(posizione / 50 + scarto), halves to even. Kept 64-bit so that no
// position of a text can overflow the index.
inline int64_t indice_cella(int64_t posizione, double scarto) {
  return piu_vicino(static_cast<double>(posizione) / metri_cella + scarto);
}

// The text position of what stands in cell i, the inverse of indice_cella
// for positions that are multiples of 50: an object placed in the cell after
// its position's (scarto 1: signals, name boards, maximum-speed indicator
// boards, the start and end of a slow-down) and a point placed in its
// position's own cell (scarto 0: code points).
inline int32_t posizione_cella_dopo(int32_t i) {
  return metri_cella * (i - 1);
}
inline int32_t posizione_cella(int32_t i) {
  return metri_cella * i;
}

// Whether index i lies in the grid, 0 to ultima_cella.
inline bool nella_griglia(const modello& m, int64_t i) {
  return i >= 0 && i <= m.ultima_cella;
}

// An object may go into cell i when the cell exists and is free. A cell
// outside the grid refuses every object, with the object's own code, as a
// taken one does: nothing is ever written outside the grid.
inline bool cella_disponibile(const modello& m, int64_t i) {
  return nella_griglia(m, i) && cella_libera(m.celle[static_cast<size_t>(i)]);
}

// The fault of an object that cell i refused, taken or outside the grid:
// the object's code and position, and what the cell held then.
inline guasto guasto_cella(const modello& m, int32_t codice, int32_t posizione, int64_t i) {
  guasto g{.codice = codice, .posizione = posizione};
  intralcio& o = g.ostacolo;
  o.indice = i;
  o.ultima_cella = m.ultima_cella;
  if (!nella_griglia(m, i)) {
    o.tipo = intralcio::genere::fuori_griglia;
    return g;
  }
  o.tipo = intralcio::genere::cella_occupata;
  o.contenuto = m.celle[static_cast<size_t>(i)];
  const int k = o.contenuto.valore_1;
  const bool punta_a_voce = o.contenuto.tipo == tipo_fermata || o.contenuto.tipo == tipo_cartello;
  if (punta_a_voce && k >= 0 && k < numero_voci) o.nome = m.tabella[static_cast<size_t>(k)].nome;
  return g;
}

// The low 16 or 8 bits of a value, as the narrow fields of the files keep it.
inline int16_t bassi_16(int64_t v) {
  return static_cast<int16_t>(static_cast<uint16_t>(v));
}
inline uint8_t bassi_8(int64_t v) {
  return static_cast<uint8_t>(v);
}
