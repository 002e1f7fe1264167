// What the record of a set in progress (insieme_in_corso) asks of the system
// about the files of one directory, one side per system, picked by the build:
// POSIX (cartella_sistema.cpp) or Windows (cartella_sistema_win32.cpp).
// Names are UTF-8 on both; a failure comes back as the system's reason.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The names of the regular files in `cartella` (a symbolic link or another
// reparse point is not one), in byte order; none when it cannot be read.
std::vector<std::string> file_regolari(const std::filesystem::path& cartella);

// Renames `da` over `a` in one step, replacing it; empty, or the reason it
// failed.
std::string rinomina_su(const std::filesystem::path& da, const std::filesystem::path& a);

// Removes the file; whether it is gone.
bool rimuovi_file(const std::filesystem::path& percorso);
