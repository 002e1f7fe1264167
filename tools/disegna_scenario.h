// The plot command: the compiled files of a scenario in a directory drawn
// as one SVG file (drawings/disegna_svg.h), written beside them or where the
// author says.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "drawings/oggetti_scenario.h"

// Reads the compiled files of the scenario `nome`, train `treno`, from
// `cartella` and writes the drawing of the whole route or of `tratto` to
// `uscita` (default: the directory, "<nome>_<treno>.svg"; "-": standard
// output), refusing an output that is one of the files it reads. Texts in the
// directory newer than the files get a warning and a note in the drawing.
// Returns the exit status.
int disegna_scenario(const std::filesystem::path& cartella, const std::string& nome,
                     const std::string& treno, const std::optional<std::filesystem::path>& uscita,
                     std::ostream& out, std::ostream& err,
                     const std::optional<tratto_metri>& tratto = std::nullopt);
