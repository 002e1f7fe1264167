// What every feature of the language server is given: the document asked
// about, the other open documents (its pair's among them), and the
// encoding of the protocol's positions the client and server agreed on;
// and the protocol's ranges made from the byte columns the compiler counts.
#pragma once

#include <nlohmann/json.hpp>

#include "lsp/campi_testo.h"
#include "lsp/documenti.h"
#include "lsp/luoghi.h"
#include "lsp/posizioni.h"

// A whole number of the protocol (a line, a character, a version): one
// that is not a whole number, or lies beyond int, throws
// std::invalid_argument, which the server answers as invalid parameters.
int intero_lsp(const nlohmann::json& j);

// A protocol position {line, character} read with intero_lsp.
posizione_lsp posizione_da_json(const nlohmann::json& p);

struct contesto_lsp {
  const documento& doc;
  const documenti& aperti;
  codifica_posizioni codifica;

  nlohmann::json posizione(int riga, int colonna) const;
  // From column `colonna` to column `fine` (1-based, past the last byte) of
  // line `riga` (1-based).
  nlohmann::json intervallo(int riga, int colonna, int fine) const;
  nlohmann::json intervallo(const campo_posto& c) const {
    return intervallo(c.riga, c.colonna, c.colonna_fine);
  }
  // The 1-based line and byte column of a protocol position.
  std::pair<int, int> riga_colonna(const nlohmann::json& posizione) const;

  // The line text's kilometric-progressive changes: this text's own, or for
  // a service text its pair's line text's (open or on disk).
  std::vector<cambio_chilometrico> cambi() const;
};
