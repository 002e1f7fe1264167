// An open text as the editor shows it (UTF-8, the protocol's strings) and as
// the compiler reads it (Windows-1252 bytes): one character of the one is
// one byte of the other, so a finding's column in bytes is the line's
// character count before it. The protocol counts a line's characters in
// UTF-16 code units unless the client and the server agreed on UTF-8; the
// lines end, as for the readers, at CR LF, a lone CR or a lone LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class codifica_posizioni { utf16, utf8 };

// A position of the protocol: 0-based line and character.
struct posizione_lsp {
  int riga = 0;
  int carattere = 0;
};

class righe_testo_editor {
 public:
  explicit righe_testo_editor(std::string_view utf8);

  int quante() const { return static_cast<int>(inizi_.size()); }
  // The line's characters without its line end (0-based line; empty past
  // the last).
  std::string_view riga(int r) const;

  // The protocol's position of the byte column `colonna` (1-based) of line
  // `riga` (1-based) of the Windows-1252 text.
  posizione_lsp da_colonna(int riga, int colonna, codifica_posizioni c) const;
  // The 1-based byte column of the Windows-1252 text at a protocol position
  // (a position past the line's end is its end).
  int colonna(posizione_lsp p, codifica_posizioni c) const;
  // The offset in the UTF-8 text of a protocol position (past the end: the
  // end of the line, past the last line: the end of the text).
  size_t offset(posizione_lsp p, codifica_posizioni c) const;

 private:
  std::string_view testo_;
  std::vector<size_t> inizi_;
  std::vector<size_t> fini_;  // each line's end, before its line end
};

// The Windows-1252 bytes the compiler reads of the text the editor shows: a
// character the code page lacks becomes "?".
std::string byte_testo(std::string_view utf8);

// A character of the text that does not survive the code page: one the
// code page lacks (saved as "?"), the replacement character U+FFFD (the
// bytes were read in another code page and are lost), or the first of a
// pair that is the UTF-8 form of one character shown in Windows-1252 (the
// file was written as UTF-8).
struct carattere_sospetto {
  int riga = 1;     // 1-based
  int colonna = 1;  // 1-based, in bytes of the Windows-1252 text
  int larghezza = 1;
  enum class genere { assente, sostituito, utf8_letto_male } g = genere::assente;
  std::string carattere;
};
// At most `limite` of them, in text order.
std::vector<carattere_sospetto> caratteri_sospetti(std::string_view utf8, size_t limite = 100);
