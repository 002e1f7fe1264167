// The three binary files the simulator loads, each the packed image of one
// part of the model. Each `metti_*` puts the whole file into an encoder,
// which passes it on buffer by buffer; each `codifica_*` gives the whole file
// as one buffer, for the tests and tools that look at it at once.
#pragma once

#include <cstdint>
#include <string>

#include "model/modello.h"
#include "output/codifica.h"

// "_linea.dat": every plan element, coordinate 0 of every metre, then
// coordinate 1, each as a 2-byte tag and its value. Needs the plan; a laid
// plan is replayed metre by metre as it is put.
void metti_tracciato(const modello& m, codifica& c);

// ".sim": the 87 table records, each its fields in the order of campi_voce.
void metti_tabella(const modello& m, codifica& c);

// ".dat": every cell, byte_cella bytes each. Needs a sized grid.
void metti_celle(const modello& m, codifica& c);

// How many bytes each of the files above holds, known before it is put.
uint64_t dimensione_tracciato(const modello& m);
uint64_t dimensione_tabella(const modello& m);
uint64_t dimensione_celle(const modello& m);

// A file's bytes whole, from one of the functions above.
std::string in_memoria(void (*metti)(const modello&, codifica&), const modello& m);

inline std::string codifica_tracciato(const modello& m) {
  return in_memoria(metti_tracciato, m);
}
inline std::string codifica_tabella(const modello& m) {
  return in_memoria(metti_tabella, m);
}
inline std::string codifica_celle(const modello& m) {
  return in_memoria(metti_celle, m);
}
