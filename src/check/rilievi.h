// What `scenario check` reports: one finding per line of an author's text
// that the compiler would ignore, misread, truncate, wrap or refuse, as
// "FILE:LINE:COLUMN: error|warning: what is wrong; what the compiler does
// with it; how to fix it". What the compiler refuses is an error, what it
// accepts but changes a warning.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class gravita { avviso, errore };

struct rilievo {
  std::string file;  // the text's path as the author gave it
  int riga = 1;      // 1-based
  int colonna = 1;   // 1-based, in bytes
  gravita g = gravita::errore;
  std::string cosa;     // what is wrong
  std::string effetto;  // what the compiler does with it
  std::string rimedio;  // how to fix it; may be empty
  // The fault the compiler records for it (0: none or not known): the
  // compiler's own report of that fault in the same text says nothing more.
  int32_t guasto = 0;
};

// "FILE:LINE:COLUMN: error: cosa; effetto; rimedio".
std::string riga_rilievo(const rilievo& r);

// In the order of the texts given, then by line and column; findings at the
// same place keep the order they were made in.
void ordina_rilievi(std::vector<rilievo>& r, const std::vector<std::string>& ordine_file);

// Edit distance between two words, a swap of two neighbours counting as one
// edit, letter case ignored: how far a misspelt keyword is from the real one.
size_t distanza_parole(std::string_view a, std::string_view b);
