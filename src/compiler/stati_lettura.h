// What the rows of each text carry from one to the next while it is read:
// the handlers of the rows (each kind's module's, and the generic ones of
// lettura_testo.h) take the state of their text.
#pragma once

#include <cstdint>
#include <limits>

#include "compiler/guasto_esecuzione.h"
#include "compiler/lettura_testo.h"
#include "compiler/memo_gradini.h"
#include "compiler/memo_pendenza.h"
#include "model/modello.h"

// The line text.
struct stato_linea {
  lettura_testo& l;
  modello& m;
  int32_t& prossima_voce_cartello;
  cursore_pendenza pendenza{};
  int32_t cursore_piano = 2;
};

using gestore_linea = gestore<stato_linea>;

// The service text.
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
inline int32_t in_long(int64_t v, lettura_testo& l) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    throw guasto_esecuzione(l.campi().riga(), "value does not fit a Long");
  }
  return static_cast<int32_t>(v);
}
