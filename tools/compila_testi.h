// The compile command: an author's line and service texts in a directory,
// compiled by the program's own build into the binary files beside them.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

// Runs the program's build (compila_scenario) on the texts named after `nome`
// and `treno` in `cartella` (j = 1, or 0 with `senza_piano`), keeping the
// texts. Reports every recorded fault, in order, then each name longer than a
// record can hold (a fault of this run too: nomi_lunghi.h), the error box or
// the missing grid on `err` as lines a person can act on. Writes the binary files beside
// the texts, naming them on `out`, unless a fault was recorded and
// `scrivi_con_guasti` is false: an author's last good files are then kept.
// Returns the exit status: 0 only when the build completed with no fault
// recorded.
int compila_testi(const std::filesystem::path& cartella, const std::string& nome,
                  const std::string& treno, bool senza_piano, bool scrivi_con_guasti,
                  std::ostream& out, std::ostream& err);
