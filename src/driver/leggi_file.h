// Reads a whole compiled file for the tool's commands, as every input is read
// (driver/lettura_sicura.h), up to the limit of the kind its name tells.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "driver/lettura_sicura.h"

// The limit of the compiled file named so (see genere_da_nome); the largest
// of them for any other name.
const limite_lettura& limite_per_nome(const std::string& nome);

// The file's bytes, or nothing with the reason (naming the file) in `errore`.
std::optional<std::string> leggi_file(const std::filesystem::path& percorso, std::string& errore);
