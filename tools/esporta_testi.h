// The export command: the carried scenario's line and service texts written
// into a directory, as the starting point of an author's own scenario.
#pragma once

#include <filesystem>
#include <ostream>

// Writes the two texts under the names the program gives them, creating the
// directory when it is missing. An existing text is an author's work and is
// replaced only with `sostituisci`. Returns the exit status.
int esporta_testi(const std::filesystem::path& cartella, bool sostituisci, std::ostream& out,
                  std::ostream& err);
