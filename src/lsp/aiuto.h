// What the editor shows about the field under the cursor, all from the
// keyword descriptions: the hover (the row and field, unit and range, the
// value as read, what the files keep, where it lands) and the signature
// help (the row's fields, the one under the cursor marked).
#pragma once

#include <nlohmann/json.hpp>

#include "lsp/contesto.h"

// The result of "textDocument/hover": null where no row stands.
nlohmann::json aiuto_campo(const contesto_lsp& c, const nlohmann::json& posizione);

// The result of "textDocument/signatureHelp": null where no row stands on
// the line before the cursor.
nlohmann::json firma_riga(const contesto_lsp& c, const nlohmann::json& posizione);
