// The free-format field reader shared by the line text and the service text.
//
// The text is a row of single-byte (Windows-1252) characters read as a
// stream of fields, never as whole lines:
// - a field ends at a comma or at a line end (CR LF; a lone CR or a lone LF
//   counts as one too) or at the end of the text;
// - blanks (spaces and tabs) before and after a field are dropped; a text
//   field keeps its inner blanks;
// - a number field ends also at a blank: the reader then skips the blanks
//   after it and consumes one comma or line end if one follows, so numbers
//   separated only by blanks are separate fields;
// - reading a field consumes the comma or line end after it, so the end of
//   the text counts as reached as soon as its last field has been read;
// - double quotes are ordinary characters (the texts never quote a field).
//
// Numbers: the field's leading number (an optional sign and digits) is its
// value; anything after it in the field is ignored, and a field that does
// not begin with a number (an empty field among them) reads as 0. A number
// that does not fit 32 bits, or a value that does not fit the width asked
// for (Byte 0 to 255, Integer 16-bit signed), is a run-time failure, and so
// is any read made once the end has been reached: guasto_esecuzione,
// carrying the line of the field (for a read past the end, of the last one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the leading number of a number field is: the value of its sign and
// digits (0 when it has none), how many of the field's characters they take,
// and whether the value fits 32 bits.
struct numero_campo {
  int32_t valore = 0;
  size_t usati = 0;
  bool entro_32_bit = true;
};
numero_campo interpreta_numero(std::string_view campo);

class lettore_campi {
 public:
  // The reader keeps a view: the text must outlive it.
  explicit lettore_campi(std::string_view testo) : testo_(testo) {}

  // True once every field has been read.
  bool fine() const { return pos_ >= testo_.size(); }

  // The next field as text, its bytes unchanged, blanks around it dropped.
  std::string leggi_testo();
  // The next field as a number of the given width.
  int32_t leggi_long();
  int16_t leggi_integer();
  uint8_t leggi_byte();
  // The next field as a number field is read (it ends also at a blank), its
  // characters unchanged; leggi_long reads its leading number.
  std::string_view leggi_campo_numerico();

  // The field read last as the text holds it (blanks around it dropped).
  std::string_view ultimo_campo() const {
    return testo_.substr(inizio_campo_, fine_campo_ - inizio_campo_);
  }

  // Passes over what is left of line `riga` and its line end, when the
  // reader has not left it yet: a reading that goes on past a stop goes on
  // from the next line.
  void salta_oltre_riga(int riga);

  // The 1-based line on which the field read last began (1 before any read).
  int riga() const { return riga_campo_; }
  // The 1-based column (in bytes) where the field read last began, its
  // leading blanks left out.
  int colonna() const { return colonna_campo_; }

 private:
  void controlla_fine() const;
  void salta_spazi();
  // Consumes the comma or line end at the reader's position, if one is there.
  void consuma_separatore();

  std::string_view testo_;
  size_t pos_ = 0;
  int riga_ = 1;  // line of the reader's position
  size_t inizio_riga_ = 0;
  int riga_campo_ = 1;
  int colonna_campo_ = 1;
  size_t inizio_campo_ = 0;
  size_t fine_campo_ = 0;
};
