// The build as a function: the two source texts, the scenario name, the
// train number and j in; the compiled model, how the build ended, the texts
// the compiler deleted and the binary files to write out. It touches no file
// and ends no program: the caller reads the texts (through the source it
// gives), performs the deletions, writes the files and reports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/fonte_testi.h"
#include "model/modello.h"
#include "output/file_uscita.h"

enum class fine_build {
  completata,        // the files are to be written
  errore_box,        // the integrity check failed: the error box, no binary file
  griglia_assente,   // no route length was read: no grid, no binary file
  file_non_scritto,  // (the caller's) a file could not be read, written or deleted
};

struct richiesta_build {
  std::string nome_scenario;
  std::string numero_treno;
  int32_t j = 1;  // non-zero: build the plan and write its file
  // Who hears what the reading does (the check); null in a build.
  ascolto_lettura* ascolto = nullptr;
};

struct esito_compilazione {
  fine_build come = fine_build::completata;
  int32_t numero_errore = 0;  // errore_box: 1250 or 1251
  modello m;
  // The texts the compiler deleted once read, in the order it deleted them;
  // the caller removes them before it writes the binary files.
  std::vector<testo_sorgente> eliminati;
  // The binary files to write, in order (none unless completata); each
  // file's bytes are its encoder applied to m.
  std::vector<const file_uscita*> file;
};

// Runs the steps in their fixed order: table cleared, compiler, completion
// pass, integrity stamp. Reads each text from `testi` when the compiler asks
// for it, so a text it never reaches is never read; never deletes one there.
// A recorded fault does not stop the build; it ends early only when no route
// length was read or the integrity check fails.
esito_compilazione compila_scenario(const richiesta_build& r, fonte_testi& testi);
