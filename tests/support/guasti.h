// The faults a placement returns or a run recorded, for the tests.
#pragma once

#include <cstdint>
#include <optional>

#include "model/modello.h"

// The fault's code; 0 when the placement placed its object.
inline int32_t codice_di(const std::optional<guasto>& g) {
  return g ? g->codice : 0;
}

// The text and the line of the fault recorded last; nessuna and 0 when none
// was recorded.
inline origine_errore origine_ultimo(const modello& m) {
  const guasto* g = ultimo_guasto(m);
  return g ? g->origine : origine_errore::nessuna;
}
inline int32_t riga_ultimo(const modello& m) {
  const guasto* g = ultimo_guasto(m);
  return g ? g->riga : 0;
}
