// Reads a whole file for the tool's commands.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The file's bytes, or nothing with the reason (naming the file) in `errore`.
std::optional<std::string> leggi_file(const std::filesystem::path& percorso, std::string& errore);
