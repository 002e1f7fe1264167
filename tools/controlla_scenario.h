// The check command: an author's line and service texts read strictly, line
// by line, and compiled (nothing written), with one report line for every
// line the compiler would ignore, misread, truncate, wrap or refuse and for
// every fault the compiler records.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "check/rilievi.h"

// The findings for the texts of `cartella` named after `nome` and `treno`
// (UTF-8, as given on the command line), in the order of the texts, lines
// and columns. A missing text is an error finding of its own.
std::vector<rilievo> controlla_scenario(const std::filesystem::path& cartella,
                                        const std::string& nome, const std::string& treno);

// Runs controlla_scenario and prints each finding as one line on `out`.
// Returns 1 when there is an error (or, with `werror`, a warning), else 0.
int controlla_testi(const std::filesystem::path& cartella, const std::string& nome,
                    const std::string& treno, bool werror, std::ostream& out, std::ostream& err);
