// What the decompiler recovers from compiled files: the lines of the two
// texts, each its keyword row and the values of its fields in the row's
// order, so that the writer of the texts has nothing left to decide but the
// layout; and the values some kinds' analyses find before they become lines.
// Positions are metres; every value is what the reader reads, not what the
// files keep.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/descrizione_testi.h"

// One line: its row, the values of its number fields in the row's order, its
// text field, and its keyword where the token itself carries a value (a
// curve's class and side, the repetition's number of codes); empty, the
// row's own.
struct riga_ricostruita {
  const descrizione_riga* riga = nullptr;
  std::vector<int64_t> numeri;
  std::string testo;
  std::string parola;
};

// A value that holds from a position on: gradient, speed, adhesion.
struct punto_ricostruito {
  int32_t posizione = 0;
  int32_t valore = 0;
};

struct curva_ricostruita {
  int32_t inizio = 0;
  int32_t lunghezza = 0;
  int classe = 1;           // 1 to 6
  bool a_sinistra = false;  // the token carries "s"
};

struct tratto_ricostruito {
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t tipo = 0;
};
