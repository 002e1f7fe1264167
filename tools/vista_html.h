// The view command: a compiled scenario as one self-contained web page. The
// page holds its data, the charting library, its script and its styles
// inline, so it opens from disk in a browser with no network and no server.
// What the page shows is described in the README; what its data holds in
// dati_vista.h.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

// The whole page for the data block `dati` (dati_vista), headed `titolo`.
std::string pagina_vista(const nlohmann::json& dati, const std::string& titolo);

// Reads the compiled files of the scenario `nome`, train `treno`, from
// `cartella` and writes the page to `uscita` (default: the directory,
// "<nome>_<treno>.html"). Returns the exit status.
int scrivi_vista(const std::filesystem::path& cartella, const std::string& nome,
                 const std::string& treno, const std::optional<std::filesystem::path>& uscita,
                 std::ostream& out, std::ostream& err);
