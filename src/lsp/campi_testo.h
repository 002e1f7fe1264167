// Where each field of a text stands and what it is, for the editor: the
// text walked as the readers walk it (the opening section name, the parts,
// the keyword rows tested on every field where an entry may begin, each
// matching row reading its values with its fields' widths), recording every
// field's line and columns. It says what a field is, never whether it is
// right: that is the check's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compiler/descrizione_testi.h"

// One field: 1-based line, first column and the column past its last
// character, in bytes; its characters, blanks around it dropped.
struct campo_posto {
  int riga = 1;
  int colonna = 1;
  int colonna_fine = 1;
  std::string testo;
};

// A keyword row taken up: its keyword field and the values read after it
// (fewer than the row's fields when the text ended).
struct riga_posta {
  const descrizione_riga* riga = nullptr;
  size_t sezione = 0;  // in the text's description
  campo_posto parola;
  std::vector<campo_posto> valori;
};

struct testo_posto {
  const descrizione_testo* descrizione = nullptr;
  std::vector<riga_posta> righe;
  std::vector<campo_posto> intestazioni;  // section names: "[generale]", "[pendenze]"
  std::vector<campo_posto> commenti;      // fields passed over as comments
};

// The text `byte` (Windows-1252) as the text `d` is read, the plan built.
testo_posto posa_testo(std::string_view byte, const descrizione_testo& d);

// Whether a field names a section: it holds '[' and ']'.
bool e_intestazione(std::string_view campo);

// The row and field at a 1-based line and byte column: the row taken up
// whose keyword or values stand there, and the field's index among its
// values (-1: the keyword). Nothing when no row stands there.
struct campo_trovato {
  const riga_posta* riga = nullptr;
  int indice = -1;
  const campo_posto* campo = nullptr;
};
campo_trovato campo_a(const testo_posto& t, int riga, int colonna);

// The row that stands on a line: the last one whose keyword is on it.
const riga_posta* riga_sulla_linea(const testo_posto& t, int riga);
