// The view command: a compiled scenario as one self-contained web page. The
// page holds its data, the charting library, its script and its styles
// inline, so it opens from disk in a browser with no network and no server.
// What the page shows is described in docs/strumento.md; what its data holds in
// dati_vista.h.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

// The whole page for the data block `dati` (dati_vista), headed `titolo`.
std::string pagina_vista(const nlohmann::json& dati, const std::string& titolo);
