// The compile command: an author's line and service texts in a directory,
// compiled by the program's own build into the binary files beside them.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

// Runs the program's build (memorizza_percorso) on the texts named after `nome` and `treno` in
// `cartella` (j = 1, or 0 with `senza_piano`), keeping the texts. Names the
// files written on `out`; reports the recorded fault, the error box or the
// missing grid on `err` as lines a person can act on. Returns the exit status:
// 0 only when the build completed with no fault recorded.
int compila_testi(const std::filesystem::path& cartella, const std::string& nome,
                  const std::string& treno, bool senza_piano, std::ostream& out, std::ostream& err);
