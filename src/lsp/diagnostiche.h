// What `scenario check` finds in a pair of texts, as the protocol's
// diagnostics for each of the two: severity, the fault code, the range of
// the field (to its comma or line end where the check does not say), the
// places a finding points at, and a finding past the point where the
// compiler stops reading marked as text that has no effect. Besides, the
// characters of an open text that the code page does not keep.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "check/rilievi.h"
#include "lsp/documenti.h"

// The diagnostics of each text of the pair, by path (both texts always
// have an entry, empty when nothing was found).
std::map<std::string, nlohmann::json> diagnostiche_coppia(const coppia_testi& c,
                                                          const documenti& aperti,
                                                          codifica_posizioni codifica);

// The same for findings already made: `byte_linea` and `byte_servizio` are
// the texts the check was given (nothing for one it did not have).
std::map<std::string, nlohmann::json> diagnostiche_rilievi(
    const coppia_testi& c, const documenti& aperti, const std::optional<std::string>& byte_linea,
    const std::optional<std::string>& byte_servizio, const std::vector<rilievo>& rilievi,
    codifica_posizioni codifica);

// The diagnostics of an open text's characters that Windows-1252 does not
// keep (a text opened in the wrong code page among them).
nlohmann::json diagnostiche_code_page(const documento& d, codifica_posizioni codifica);
