// The build of the programs: the compiled scenario of compila_scenario, with
// its texts deleted and its binary files written into a directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "compiler/compila_scenario.h"
#include "compiler/fonte_testi.h"
#include "driver/nomi_file.h"
#include "model/modello.h"

struct esito_build {
  using fine = fine_build;
  fine come = fine::completata;
  int32_t numero_errore = 0;                   // errore_box: 1250 or 1251
  std::string messaggio;                       // file_non_scritto: the file and the reason
  std::vector<std::filesystem::path> scritti;  // completata: the files written, in order
};

// Compiles the texts of `fonte` (the model's scenario name and train number
// name the files; j as given) into `m`, deletes through `fonte` the texts the
// compiler deleted, then writes the binary files into `cartella` as one set
// (see scrittura_insieme): all of them, or, when one cannot be written, none.
// A recorded fault does not stop the build. Ends early only when the
// integrity check fails or no route length was read (no binary file written),
// or when a file cannot be written.
esito_build memorizza_percorso(modello& m, int32_t j, fonte_testi& fonte,
                               const std::filesystem::path& cartella);

// The write step of memorizza_percorso: the binary files of a build that
// completed, named by `nomi`, written into `cartella` as one set. A build
// that did not complete writes nothing and keeps its ending.
esito_build scrivi_build(const esito_compilazione& c, const std::filesystem::path& cartella,
                         const nomi_file& nomi);
