// The check of one scenario's two texts as given, in memory: each text read
// strictly, then both compiled as `compile` does with the plan (nothing
// written), with one finding for every line the compiler would ignore,
// misread, truncate, wrap or refuse and for every fault it records. The
// command line reads the files and the language server its open documents;
// both ask here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/rilievi.h"

// One text: the path findings name, and its bytes (nothing when it is
// missing or could not be read: the caller reports why).
struct testo_controllato {
  std::string file;
  std::optional<std::string> byte;
};

// The findings for the line text `linea` and the service text `servizio` of
// the scenario `nome` and train `treno` (UTF-8), in the order of the texts,
// lines and columns.
std::vector<rilievo> controlla_testi_letti(const testo_controllato& linea,
                                           const testo_controllato& servizio,
                                           const std::string& nome, const std::string& treno);
