// The dump command: one binary file, told by its name, printed as text or
// as JSON.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

enum class genere_file { tracciato, tabella, celle };

// "_linea.dat" is the plan, any other ".dat" the cells, ".sim" the table.
std::optional<genere_file> genere_da_nome(const std::string& nome);

// Prints the file on `out`; returns the exit status. A file that cannot be
// read or does not fit its layout gets a message on `err` naming it.
int mostra_file(const std::filesystem::path& file, bool json, std::ostream& out, std::ostream& err);
