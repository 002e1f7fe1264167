// Quick fixes for findings that have a mechanical fix, worked out from the
// text itself at the finding's place: a keyword field that matches no row
// but is a few letters from one's keyword (write the keyword), and a value
// off its range or off the multiple its field asks for (the nearest value
// the field takes).
#pragma once

#include <nlohmann/json.hpp>

#include "lsp/contesto.h"

// The result of "textDocument/codeAction" for the diagnostics the client
// sends in its context.
nlohmann::json azioni(const contesto_lsp& c, const nlohmann::json& parametri);
