// What `scenario check` reports: one finding per line of an author's text
// that the compiler would ignore, misread, truncate, wrap or refuse, as
// "FILE:LINE:COLUMN: error|warning|note: what is wrong; what the compiler
// does with it; how to fix it". An error: the files will not hold what was
// written, or the compiler stops. A warning: accepted but changed. A note:
// harmless but unusual.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class gravita { nota, avviso, errore };

// "note", "warning", "error".
const char* nome_gravita(gravita g);

// Another place a finding points at: the object a placement ran into.
struct luogo_legato {
  std::string file;
  int riga = 1;
  int colonna = 1;
  std::string cosa;  // what stands there, in a few words
};

struct rilievo {
  std::string file{};  // the text's path as the author gave it
  int riga = 1;        // 1-based
  int colonna = 1;     // 1-based, in bytes
  gravita g = gravita::errore;
  std::string cosa{};     // what is wrong
  std::string effetto{};  // what the compiler does with it
  std::string rimedio{};  // how to fix it; may be empty
  // The fault the compiler records for it (0: none or not known): the
  // compiler's own report of that fault in the same text says nothing more.
  int32_t guasto = 0;
  // The column just past the field the finding is about (0: the field's end
  // is not known; an editor marks the field starting at `colonna`).
  int colonna_fine = 0;
  std::vector<luogo_legato> legati{};
  // The finding lies past the point where the compiler stops reading.
  bool oltre_fermata = false;
};

// "FILE:LINE:COLUMN: error: cosa; effetto; rimedio".
std::string riga_rilievo(const rilievo& r);

// In the order of the texts given, then by line and column; findings at the
// same place keep the order they were made in.
void ordina_rilievi(std::vector<rilievo>& r, const std::vector<std::string>& ordine_file);

// Edit distance between two words, a swap of two neighbours counting as one
// edit, letter case ignored: how far a misspelt keyword is from the real one.
// A distance above `tetto` comes back as tetto + 1, found without the whole
// table (the check asks only whether a word is within one or two edits).
size_t distanza_parole(std::string_view a, std::string_view b, size_t tetto = SIZE_MAX - 1);
