// The view command: the compiled files of a scenario in a directory written
// as one self-contained web page (page/vista_html.h).
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

// Reads the compiled files of the scenario `nome`, train `treno`, from
// `cartella` and writes the page to `uscita` (default: the directory,
// "<nome>_<treno>.html"; "-": standard output), refusing an output that is
// one of the files it reads. Returns the exit status.
int scrivi_vista(const std::filesystem::path& cartella, const std::string& nome,
                 const std::string& treno, const std::optional<std::filesystem::path>& uscita,
                 std::ostream& out, std::ostream& err);
