// The build: compile the two source texts into the model and write the
// binary files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "compiler/fonte_testi.h"
#include "driver/esito.h"
#include "model/modello.h"

struct esito_build {
  enum class fine { completata, errore_box, griglia_assente, file_non_scritto };
  fine come = fine::completata;
  int32_t numero_errore = 0;  // errore_box: 1250 or 1251
  std::string messaggio;      // file_non_scritto: the file and the reason
};

// Runs the steps in their fixed order; the binary files go into `cartella`
// under the names built from the model's scenario name and train number.
// Does not look at codice_errore: a recorded fault does not stop the build.
// Ends early only when the integrity check fails (no binary file written),
// when no route length was read (no grid: no binary file written), or when a
// file cannot be read, written or deleted.
esito_build memorizza_percorso(modello& m, int32_t j, fonte_testi& fonte,
                               const std::filesystem::path& cartella);
