// A destination that counts the bytes it is given and drops them: an encoder
// timed as a run uses it, without a file or a whole buffer in memory.
#pragma once

#include <cstddef>

#include "output/codifica.h"
#include "output/file_uscita.h"

class conta_byte final : public destinazione_byte {
 public:
  void ricevi(std::string_view pezzo) override { n += pezzo.size(); }
  size_t n = 0;
};

// The bytes of one file, put into an encoder and counted.
inline size_t codifica_in_conta(void (*metti)(const modello&, codifica&), const modello& m) {
  conta_byte d;
  codifica c(d);
  metti(m, c);
  c.svuota();
  return d.n;
}
