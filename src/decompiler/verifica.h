// Whether recovered texts give back the files they were recovered from: the
// texts compiled in memory by the program's own build function (the
// completion pass and the integrity codes included), and the model it gives
// compared, field by field and bit by bit, with the decoded files.
#pragma once

#include <cstdint>
#include <string>

#include "compiler/compila_scenario.h"
#include "decompiler/decompila.h"

// The build function on two texts held in memory, named after `nome` and
// `numero`, with the plan when j is not 0. The build touches no file, so the
// decompiler may run it as the program does.
esito_compilazione compila_testi(const std::string& linea, const std::string& treno,
                                 const std::string& nome, const std::string& numero, int32_t j);

// Whether the build gave files and recorded no fault: the only builds whose
// files a round trip gives back exactly.
bool senza_guasti(const esito_compilazione& e);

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
