// The strict second reader of `scenario check`. It walks an author's text
// exactly as the compiler's reader does (the same field reader, the same
// keyword rows in the same order from the texts' descriptions, the same
// comment, opening and closing rules), but instead of placing anything it
// judges every line: what the compiler would ignore, misread, truncate, wrap
// or refuse, with what the compiler does with it and how to fix it. Unlike
// the compiler it goes on after a mistake, so one run reports every one.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/rilievi.h"
#include "compiler/descrizione_testi.h"

// What the check of one text passes on to the next and to the check of the
// compiler's faults.
struct contesto_controllo {
  // The route length the line text gives (the last one), with its line;
  // nothing before the line text has been checked or when it gives none.
  std::optional<int32_t> lunghezza;
  std::string file_linea;
  int riga_lunghezza = 0;
  // The cell of each object a line of a text places (signals, slow-down
  // starts, boards, code points, stop cells), with that line: where a fault
  // of the completion pass or the integrity step is reported.
  std::map<int64_t, int> righe_celle_linea;
  std::map<int64_t, int> righe_celle_treno;
  // The start cell of each slow-down, with its line.
  std::map<int64_t, int> righe_rallentamenti;
};

// Checks `testo`, described by `d` (descrizione_linea or descrizione_treno),
// shown as `file`. The line text is checked first: the service text's
// positions are judged against the route length it gives.
std::vector<rilievo> controlla_testo(const descrizione_testo& d, std::string_view testo,
                                     const std::string& file, contesto_controllo& c);
