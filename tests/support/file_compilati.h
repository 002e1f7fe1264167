// A model written as the compiled files of scenario "Prova", train "123",
// into a directory, as a build would leave them (the plan only when j is not
// 0), for the tests of the commands that read them.
#pragma once

#include <filesystem>

#include "model/modello.h"
#include "output/file_binari.h"
#include "support/cartella_temporanea.h"

inline void scrivi_compilati(const std::filesystem::path& cartella, const modello& m) {
  scrivi_tutto(cartella / "Prova_123.sim", codifica_tabella(m));
  scrivi_tutto(cartella / "Prova_123.dat", codifica_celle(m));
  if (m.j != 0) scrivi_tutto(cartella / "Prova_linea.dat", codifica_tracciato(m));
}
