// Whether recovered texts give back the files they were recovered from: the
// texts compiled in memory by the program's own build (the completion pass
// and the integrity codes included), and the model it gives compared, field
// by field and bit by bit, with the decoded files.
#pragma once

#include <string>

#include "decompiler/decompila.h"

struct esito_verifica {
  bool esatto = false;
  // When not exact: the first place where they part, or the fault the build
  // records, in words.
  std::string differenza;
};

// Compiles the texts under the files' names, with the plan when the files
// have one, and compares. Exact when the build records no fault and gives
// the same records, cells and plan.
esito_verifica verifica_ricostruzione(const file_compilati& f, const testi_ricostruiti& t);
