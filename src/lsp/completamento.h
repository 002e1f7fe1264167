// Completion at a line's start, from the keyword descriptions: the text's
// section names and every keyword row's keyword, each with a snippet of the
// row's fields; nothing after the line's first comma, where values stand.
#pragma once

#include <nlohmann/json.hpp>

#include "lsp/contesto.h"

// The result of "textDocument/completion".
nlohmann::json completa(const contesto_lsp& c, const nlohmann::json& posizione);
