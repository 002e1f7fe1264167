// The pieces the two source texts are described with: a keyword row (how
// the token is matched, the fields read after it with their name, width,
// unit, range, what the files keep, meaning and destination, what the row
// places on the grid, the faults it can raise and a line as the writer
// writes it), a section, a text; the rules every field obeys and the
// fields built alike. Each kind's module (objects/) defines its rows with
// them; compiler/descrizione_testi.h puts the rows into the texts' sections.
//
// Meanings are given only as far as the formats give them; an empty meaning
// says the formats leave it to the simulator. Ranges are what an author
// should keep to: what the files can hold unchanged, or what the formats
// expect; the reader itself takes any value of the field's width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/campi.h"
#include "model/codici_errore.h"
#include "model/modello.h"

enum class larghezza : uint8_t { lungo, intero, byte, testo };

struct intervallo {
  int64_t minimo;
  int64_t massimo;
};

inline constexpr intervallo tutto_long{std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()};

inline constexpr intervallo tutto_integer{std::numeric_limits<int16_t>::min(),
                                          std::numeric_limits<int16_t>::max()};

inline constexpr intervallo tutto_byte{0, 255};

inline constexpr intervallo non_negativo{0, std::numeric_limits<int32_t>::max()};

inline constexpr intervallo cifra{0, 9};

inline constexpr int32_t lunghezza_massima = 1000000;  // route length, metres
inline constexpr intervallo posizioni{0, lunghezza_massima};

// Where a value lands: a field of a table record or of a cell.
enum class luogo : uint8_t { nessuno, voce, cella };

// The record of a destination that is not fixed: the one the row fills (a
// station's, a name board's).
inline constexpr int voce_della_riga = -1;

struct destinazione {
  luogo in = luogo::nessuno;
  int voce = 0;  // luogo::voce: 0 to 86, or voce_della_riga
  // luogo::voce: the record's field.
  membro<::voce> campo_voce{};
  // Whether the value is stored as it is read (then read back from there
  // as it is, decompiling); else the field holds what the row makes of it
  // with other values (a station's time from its hours, minutes, seconds).
  bool come_letto = true;
  // luogo::cella: the cell's field, or the value packed into one.
  std::string_view campo_cella{};
};

constexpr destinazione in_voce(int voce, membro<::voce> campo) {
  return {.in = luogo::voce, .voce = voce, .campo_voce = campo};
}

constexpr destinazione composto_in_voce(int voce, membro<::voce> campo) {
  return {.in = luogo::voce, .voce = voce, .campo_voce = campo, .come_letto = false};
}

// The cell is the one the row's placement names.
constexpr destinazione in_cella(std::string_view campo) {
  return {.in = luogo::cella, .campo_cella = campo};
}

// One value of a row, in reading order.
struct descrizione_campo {
  std::string_view nome{};  // as the formats and the carried texts name it
  larghezza letto = larghezza::lungo;
  std::string_view unita{};               // "m", "km/h", ...; "" when the formats give none
  intervallo ammesso = tutto_long;        // what an author should keep to
  int32_t multiplo = 1;                   // the value must be a multiple of it
  std::string_view conserva = "as read";  // what the files keep of it
  std::string_view significato{};
  destinazione va{};
};

enum class maiuscole : uint8_t { rispettate, ignorate };

// A word that must stand somewhere in the token.
struct parola_chiave {
  std::string_view parola;
  maiuscole regola;
};

enum class condizione : uint8_t {
  sempre,
  solo_con_piano,  // only when the build asks for the plan (j non-zero)
};

// Where on the grid a row's position p lands.
enum class regola_cella : uint8_t {
  nessuna,    // nothing on the grid
  griglia,    // sizes the grid (and the plan)
  oggetto,    // cell nearest(p / 50 + 1)
  punto,      // cell nearest(p / 50)
  gradino,    // the cells from a cursor up to nearest(p / 50) - 1
  tratto,     // cells nearest(inizio / 50) to nearest(fine / 50 - 1)
  fine_area,  // the stop cell nearest(fine / 50 - 1) of the station's area
  piano,      // plan metres, not cells
};

struct descrizione_posa {
  regola_cella regola = regola_cella::nessuna;
  uint8_t tipo_cella = tipo_vuoto;  // the cell type it writes
  std::string_view testo{};
};

struct descrizione_riga {
  std::string_view nome{};
  std::span<const parola_chiave> parole{};  // all of them, each by its own case rule
  condizione quando = condizione::sempre;
  std::string_view scritta{};    // the keyword field as the writer writes it
  std::string_view nel_token{};  // what the token itself carries; "" nothing
  std::span<const descrizione_campo> campi{};
  // The bounds rule: the row's position p is accepted while
  // p + margine <= 50 * ultima_cella. 0: the row has no position.
  int32_t margine = 0;
  descrizione_posa posa{};
  std::span<const int32_t> guasti{};
  std::string_view intestazione{};  // the section header the writer puts it under
  std::string_view esempio{};       // one line as the writer writes it
};

// The rows of a section, each defined by its kind's module (objects/), in
// the order the reader tests them; walked and indexed as rows.
class righe_sezione {
 public:
  constexpr righe_sezione() = default;
  template <size_t N>
  constexpr righe_sezione(const descrizione_riga* const (&righe)[N]) : righe_(righe) {}

  class iteratore {
   public:
    constexpr explicit iteratore(const descrizione_riga* const* p) : p_(p) {}
    constexpr const descrizione_riga& operator*() const { return **p_; }
    constexpr iteratore& operator++() {
      ++p_;
      return *this;
    }
    constexpr bool operator==(const iteratore&) const = default;

   private:
    const descrizione_riga* const* p_;
  };

  constexpr size_t size() const { return righe_.size(); }
  constexpr const descrizione_riga& operator[](size_t k) const { return *righe_[k]; }
  constexpr iteratore begin() const { return iteratore(righe_.data()); }
  constexpr iteratore end() const { return iteratore(righe_.data() + righe_.size()); }

 private:
  std::span<const descrizione_riga* const> righe_{};
};

struct regola_commenti {
  char segno;             // a token holding it anywhere is a comment
  int salti;              // consecutive comment tokens passed over
  bool fine_controllata;  // the end of the text stops the skipping; else a
                          // skip past the end is a run-time failure
};

struct descrizione_sezione {
  std::string_view nome{};
  regola_commenti commenti;
  // Whether a section name closes it: a token that holds both '[' and ']'
  // and, leading blanks removed, does not begin with the comment sign. Else
  // it runs to the end of the text.
  bool chiusa_da_intestazione;
  righe_sezione righe{};
};

struct descrizione_testo {
  std::string_view nome{};
  // Everything before the first token holding it (case ignored) is passed
  // over.
  std::string_view apertura{};
  std::span<const descrizione_sezione> sezioni{};
  std::span<const std::string_view> intestazioni{};  // the writer's, in order
};

// ---------------------------------------------------------------------------
// Rules shared by both texts.

inline constexpr int32_t margine_linea = 100;  // bounds rule, metres
inline constexpr int32_t margine_stazione = 800;

inline constexpr std::string_view regole_campi[] = {
    "The text is single-byte Windows-1252; lines end with CR LF (a lone CR or LF counts as one).",
    "The text is read as a stream of fields, never as whole lines: a field ends at a comma, at a "
    "line end or at the end of the text.",
    "Blanks (spaces and tabs) around a field are dropped; a text field keeps its inner blanks.",
    "A number field ends also at a blank, so numbers separated only by blanks are separate "
    "fields.",
    "A number is the field's leading sign and digits; anything after them is ignored, and a field "
    "that does not begin with a number (an empty one among them) reads as 0.",
    "A number beyond 32 bits, or beyond the width its field is read with, is a run-time failure "
    "(fault 25); so is a text that ends in the middle of a row's values.",
    "A row is recognised by its keywords standing anywhere in a token (a field read where a "
    "keyword may stand), never by equality; a token matching several rows runs each of them in "
    "table order, each reading its own values.",
    "A token that matches no row is passed over: section names, further fields of comment lines, "
    "the values of a row that was not taken up.",
    "The field that brings the reading to the end of the text is never interpreted.",
};

// What the reference says of a value whose meaning the formats leave open
// (an empty meaning).
inline constexpr std::string_view lasciato_al_simulatore =
    "the formats leave its meaning to the simulator";

// ---------------------------------------------------------------------------
// Fields and rows built alike.

inline constexpr descrizione_campo campo_posizione{
    .nome = "posizione",
    .unita = "m",
    .ammesso = posizioni,
    .conserva = "its cell",
    .significato = "position along the route",
};

constexpr descrizione_campo campo_in_voce(std::string_view nome, membro<voce> campo,
                                          larghezza letto, intervallo ammesso, int n) {
  return {.nome = nome, .letto = letto, .ammesso = ammesso, .va = in_voce(n, campo)};
}

// The fault of a row whose only check is the bounds rule.
inline constexpr int32_t guasti_posizione[] = {errore_oltre_griglia};

// ---------------------------------------------------------------------------

// The row named `nome` among `righe`, found while compiling: a name no row
// has does not compile where a constant is asked for.
constexpr const descrizione_riga* riga_di(righe_sezione righe, std::string_view nome) {
  for (const descrizione_riga& r : righe) {
    if (r.nome == nome) return &r;
  }
  throw std::logic_error("no keyword row of that name");
}

// Whether the token takes up the row: every word stands in it by its case
// rule, and the row's condition holds (con_piano: the build asks for the
// plan).
bool corrisponde(const descrizione_riga& riga, std::string_view token, bool con_piano);

// Whether the token closes a section that a section name closes.
bool chiude_sezione(std::string_view token, char segno_commento);

// A value stored as it is read into its field of record r, and read back
// from there: the pair the readers and the decompiler share (c.va names the
// field; come_letto must hold). A number is cut to the field's width as the
// files' fields are.
void memorizza_come_letto(voce& r, const descrizione_campo& c, int64_t n);
void memorizza_come_letto(voce& r, const descrizione_campo& c, std::string testo);
int64_t rileggi_come_letto(const voce& r, const descrizione_campo& c);
std::string rileggi_testo_come_letto(const voce& r, const descrizione_campo& c);
