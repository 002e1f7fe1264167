// The editor's outline and inlay hints: the text's sections, each holding
// the stations that stand in it with their kilometre; and, after each
// position, the cell it lands in and its kilometre.
#pragma once

#include <nlohmann/json.hpp>

#include "lsp/contesto.h"

// The result of "textDocument/documentSymbol".
nlohmann::json simboli(const contesto_lsp& c);

// The result of "textDocument/inlayHint" for the lines the range covers.
nlohmann::json suggerimenti(const contesto_lsp& c, const nlohmann::json& intervallo);
