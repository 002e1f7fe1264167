// The dump command: one binary file, told by its name, printed as text or
// as JSON.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "driver/nomi_file.h"
#include "model/modello.h"

// What a file of that kind decoded into `m` holds, in readable form and as
// JSON (mostra_testo and mostra_json).
std::string testo_di(genere_file g, const modello& m);
nlohmann::json json_di(genere_file g, const modello& m);

// Prints the file on `out`; returns the exit status. A file that cannot be
// read or does not fit its layout gets a message on `err` naming it.
int mostra_file(const std::filesystem::path& file, bool json, std::ostream& out, std::ostream& err);
