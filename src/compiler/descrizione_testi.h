// The two source texts described as data: for each text its sections, and
// for each section, in the order the reader tests them, its keyword rows:
// how the token is matched, the fields read after it (name, width, unit,
// range, what the files keep, meaning, where the value lands), what the row
// places on the grid, the faults it can raise and a line as the writer writes
// it. Besides: the rules every field obeys, the comment rules, the closing of
// the general part, the station kinds and the curve classes.
//
// The readers walk these rows (their matching, field widths, bounds margins,
// comment and closing rules, station kinds and curve classes come from here),
// and so may a strict checker, a writer of texts and the reference of the
// formats: each fact about a keyword is written here once.
//
// Meanings are given only as far as the formats give them; an empty meaning
// says the formats leave it to the simulator. Ranges are what an author
// should keep to: what the files can hold unchanged, or what the formats
// expect; the reader itself takes any value of the field's width.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/campi.h"
#include "model/codici_errore.h"
#include "model/modello.h"

// How a field is read: Long (32-bit signed), Integer (16-bit signed), Byte
// (0 to 255) or text. A number that does not fit its width is a run-time
// failure (code 25).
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
  std::span<const descrizione_riga> righe{};
};

struct descrizione_testo {
  std::string_view nome{};
  // Everything before the first token holding it (case ignored) is passed
  // over.
  std::string_view apertura{};
  std::span<const descrizione_sezione> sezioni{};
  std::span<const std::string_view> intestazioni{};  // the writer's, in order
};

// The station kinds: the area a station covers and the cells it marks.
enum class area_stazione : uint8_t {
  centrata,    // p - L/2 to p + L/2 (+ 50 when m-a-r is not 0), nearest metre
  corta,       // p - L to p + 150
  simmetrica,  // p - L to p + L
};

// The constants of the area rules, metres: the short area's end past the
// position, the centred area's lengthening with a non-zero m-a-r, and the
// length below which t-a-b is cleared.
inline constexpr int32_t coda_area_corta = 150;
inline constexpr int32_t allungo_mar = 50;
inline constexpr int32_t lunghezza_minima_tab = 600;

struct descrizione_tipo_stazione {
  uint8_t primo;
  uint8_t ultimo;
  area_stazione area;
  bool fermata;       // a stop cell of type 10
  bool marche;        // approach markers 81 to 84 before it
  bool mar_azzerato;  // m-a-r forced to 0
};

// The radius classes of curves: the digit the token carries and the turn per
// metre of the plan.
struct classe_curva {
  char cifra;
  double svolta;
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

// The three kilometric-progressive changes, stored in record `n` before
// they are ordered.
struct campi_progressiva {
  descrizione_campo campi[3];
};
constexpr campi_progressiva progressiva_in(int n) {
  return {{
      {.nome = "posizione",
       .unita = "m",
       .ammesso = posizioni,
       .multiplo = 50,
       .conserva = "as read, after the ordering",
       .significato = "position of the change",
       .va = in_voce(n, &voce::inizio)},
      {.nome = "valore",
       .ammesso = {0, std::numeric_limits<int32_t>::max() - 100},
       .multiplo = 50,
       .conserva = "as read, + 100 with flag 1, after the ordering",
       .significato = "the new progressive value",
       .va = in_voce(n, &voce::fine)},
      {.nome = "flag",
       .conserva = "as read, after the ordering; 1 adds 100 to the value",
       .va = in_voce(n, &voce::posizione)},
  }};
}

// A speed of an indicator board, packed with its partner into one cell field.
constexpr descrizione_campo velocita_indicatore(std::string_view nome, intervallo ammesso,
                                                std::string_view campo) {
  return {.nome = nome,
          .ammesso = ammesso,
          .conserva =
              "valore_1 to valore_3 = nearest(vXd / 5 + vXs * 20) for X = a, b, c, "
              "each its low 16 bits",
          .va = in_cella(campo)};
}

// A signal value: the two sides are packed into one cell, a digit each.
constexpr descrizione_campo valore_segnale(std::string_view nome, intervallo ammesso,
                                           std::string_view conserva, std::string_view campo,
                                           std::string_view significato) {
  return {.nome = nome,
          .ammesso = ammesso,
          .conserva = conserva,
          .significato = significato,
          .va = in_cella(campo)};
}

// ---------------------------------------------------------------------------
// The line text.

inline constexpr parola_chiave parole_lunghezza[] = {{"lunghezza", maiuscole::ignorate},
                                                     {"percorso", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_lunghezza[] = {{
    .nome = "lunghezza",
    .unita = "m",
    .ammesso = posizioni,
    .significato = "route length",
    .va = in_voce(voce_percorso, &voce::fine),
}};
inline constexpr int32_t guasti_lunghezza[] = {errore_lunghezza_percorso};

inline constexpr parola_chiave parole_progressiva_tre[] = {{"progressiva", maiuscole::rispettate},
                                                           {"tre", maiuscole::rispettate}};
inline constexpr parola_chiave parole_progressiva_due[] = {{"progressiva", maiuscole::rispettate},
                                                           {"due", maiuscole::rispettate}};
inline constexpr parola_chiave parole_progressiva_uno[] = {{"progressiva", maiuscole::rispettate},
                                                           {"uno", maiuscole::rispettate}};
inline constexpr campi_progressiva campi_progressiva_tre = progressiva_in(voce_progressiva_tre);
inline constexpr campi_progressiva campi_progressiva_due = progressiva_in(voce_progressiva_due);
inline constexpr campi_progressiva campi_progressiva_uno = progressiva_in(voce_progressiva_uno);
inline constexpr int32_t guasti_progressiva[] = {errore_progressiva};
inline constexpr descrizione_posa posa_progressiva{
    .testo =
        "after the general part the three changes are ordered into records 81 to 83 by "
        "descending position"};

inline constexpr parola_chiave parole_sfondo_uno[] = {{"sfondo", maiuscole::rispettate},
                                                      {"uno", maiuscole::rispettate}};
inline constexpr parola_chiave parole_sfondo_due[] = {{"sfondo", maiuscole::rispettate},
                                                      {"due", maiuscole::rispettate}};
inline constexpr parola_chiave parole_sfondo_tre[] = {{"sfondo", maiuscole::rispettate},
                                                      {"tre", maiuscole::rispettate}};
inline constexpr descrizione_campo campi_sfondo_uno[] = {
    {.nome = "sfondo",
     .significato = "background selector",
     .va = in_voce(voce_scenario, &voce::inizio)}};
inline constexpr descrizione_campo campi_sfondo_due[] = {
    {.nome = "sfondo",
     .significato = "background selector",
     .va = in_voce(voce_scenario, &voce::posizione)}};
inline constexpr descrizione_campo campi_sfondo_tre[] = {
    {.nome = "sfondo",
     .significato = "background selector",
     .va = in_voce(voce_scenario, &voce::fine)}};

inline constexpr parola_chiave parole_ripetizione[] = {{"ripetizione", maiuscole::rispettate},
                                                       {"segnali", maiuscole::rispettate}};
inline constexpr descrizione_campo campi_ripetizione[] = {
    {.nome = "inizio",
     .unita = "m",
     .ammesso = posizioni,
     .multiplo = 50,
     .significato = "start of the stretch with signal repetition",
     .va = in_voce(voce_treno, &voce::inizio)},
    {.nome = "fine",
     .unita = "m",
     .ammesso = posizioni,
     .multiplo = 50,
     .significato = "end of the stretch with signal repetition; 0: no repetition",
     .va = in_voce(voce_treno, &voce::fine)},
};
inline constexpr int32_t guasti_ripetizione[] = {errore_ripetizione_inizio, errore_ripetizione_fine,
                                                 errore_ripetizione_codici};

inline constexpr descrizione_riga righe_generale[] = {
    {.nome = "route length",
     .parole = parole_lunghezza,
     .scritta = "lunghezza percorso",
     .campi = campi_lunghezza,
     .posa = {.regola = regola_cella::griglia,
              .testo = "sizes the grid, cells 0 to ultima_cella = nearest((lunghezza + 7000) / "
                       "50), and, with the plan, metres 0 to lunghezza + 7000; a second route "
                       "length sizes them afresh"},
     .guasti = guasti_lunghezza,
     .intestazione = "[generale]",
     .esempio = "lunghezza percorso,    217000"},
    {.nome = "third kilometric-progressive change",
     .parole = parole_progressiva_tre,
     .scritta = "progressiva chilometrica tre",
     .campi = campi_progressiva_tre.campi,
     .posa = posa_progressiva,
     .guasti = guasti_progressiva,
     .intestazione = "[generale]",
     .esempio = "progressiva chilometrica tre,    135000,    20000,    0"},
    {.nome = "second kilometric-progressive change",
     .parole = parole_progressiva_due,
     .scritta = "progressiva chilometrica due",
     .campi = campi_progressiva_due.campi,
     .posa = posa_progressiva,
     .guasti = guasti_progressiva,
     .intestazione = "[generale]",
     .esempio = "progressiva chilometrica due,    115600,    0,    0"},
    {.nome = "first kilometric-progressive change",
     .parole = parole_progressiva_uno,
     .scritta = "progressiva chilometrica uno",
     .campi = campi_progressiva_uno.campi,
     .posa = posa_progressiva,
     .guasti = guasti_progressiva,
     .intestazione = "[generale]",
     .esempio = "progressiva chilometrica uno,    104700,    20000,    0"},
    {.nome = "first background selector",
     .parole = parole_sfondo_uno,
     .scritta = "sfondo uno",
     .campi = campi_sfondo_uno,
     .intestazione = "[generale]",
     .esempio = "sfondo uno,    1"},
    {.nome = "second background selector",
     .parole = parole_sfondo_due,
     .scritta = "sfondo due",
     .campi = campi_sfondo_due,
     .intestazione = "[generale]",
     .esempio = "sfondo due,    0"},
    {.nome = "third background selector",
     .parole = parole_sfondo_tre,
     .scritta = "sfondo tre",
     .campi = campi_sfondo_tre,
     .intestazione = "[generale]",
     .esempio = "sfondo tre,    0"},
    {.nome = "signal repetition",
     .parole = parole_ripetizione,
     .scritta = "ripetizione segnali 9 codici",
     .nel_token = "the number of codes, into tabella(86).posizione: 4 when the token holds \"4\", "
                  "else 9 when it holds \"9\"; 0 when the end is 0",
     .campi = campi_ripetizione,
     .guasti = guasti_ripetizione,
     .intestazione = "[generale]",
     .esempio = "ripetizione segnali 9 codici,    4900,    215000"},
};

inline constexpr parola_chiave parole_pendenza[] = {{"pendenza", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_pendenza[] = {
    campo_posizione,
    {.nome = "pendenza",
     .ammesso = {-100, 155},
     .conserva = "the low 8 bits of pendenza + 100",
     .significato = "gradient",
     .va = in_cella("pendenza")},
};
inline constexpr int32_t guasti_posizione[] = {errore_oltre_griglia};

inline constexpr parola_chiave parole_curva[] = {{"curva", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_curva[] = {
    {.nome = "inizio",
     .unita = "m",
     .ammesso = posizioni,
     .conserva = "the plan",
     .significato = "the last straight metre before the curve"},
    {.nome = "lunghezza",
     .unita = "m",
     .ammesso = posizioni,
     .conserva = "the plan",
     .significato = "length of the curve"},
};
inline constexpr int32_t guasti_curva[] = {errore_oltre_griglia, errore_curva};

inline constexpr parola_chiave parole_montagna[] = {{"montagna", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_montagna[] = {
    {.nome = "inizio",
     .unita = "m",
     .ammesso = posizioni,
     .conserva = "its first cell",
     .significato = "start of the scenery stretch"},
    {.nome = "fine",
     .unita = "m",
     .ammesso = posizioni,
     .conserva = "its last cell",
     .significato = "end of the scenery stretch"},
    {.nome = "tipo",
     .ammesso = {0, 265},
     .conserva = "the low 8 bits of tipo, of tipo - 10 above 10",
     .significato = "scenery type; above 10: type tipo - 10 with scenery markers",
     .va = in_cella("ambiente")},
};

inline constexpr parola_chiave parole_indicatori[] = {{"indicatori_v", maiuscole::ignorate}};
inline constexpr intervallo velocita_s{0, 1600};
inline constexpr intervallo velocita_d{0, 1000};
inline constexpr descrizione_campo campi_indicatori[] = {
    campo_posizione,
    velocita_indicatore("vas", velocita_s, "valore_1"),
    velocita_indicatore("vbs", velocita_s, "valore_2"),
    velocita_indicatore("vcs", velocita_s, "valore_3"),
    {.nome = "strisces",
     .ammesso = cifra,
     .conserva = "tens of valore_4 = strisces * 10 + strisced, its low 16 bits",
     .va = in_cella("valore_4")},
    velocita_indicatore("vad", velocita_d, "valore_1"),
    velocita_indicatore("vbd", velocita_d, "valore_2"),
    velocita_indicatore("vcd", velocita_d, "valore_3"),
    {.nome = "strisced",
     .ammesso = cifra,
     .conserva = "units of valore_4 = strisces * 10 + strisced, its low 16 bits",
     .va = in_cella("valore_4")},
};
inline constexpr int32_t guasti_indicatori[] = {errore_oltre_griglia, errore_indicatori_occupati};

inline constexpr parola_chiave parole_cartello[] = {{"cartello", maiuscole::ignorate},
                                                    {"indicat", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_cartello[] = {
    campo_posizione,
    {.nome = "testo",
     .letto = larghezza::testo,
     .ammesso = {0, 0},
     .conserva = "as read, Windows-1252",
     .significato = "the board's text",
     .va = in_voce(voce_della_riga, &voce::nome)},
};
inline constexpr int32_t guasti_cartello[] = {errore_oltre_griglia, errore_cartello_occupato,
                                              errore_troppi_cartelli};

inline constexpr descrizione_riga righe_caratteristiche[] = {
    {.nome = "gradient change",
     .parole = parole_pendenza,
     .scritta = "pendenza",
     .campi = campi_pendenza,
     .margine = margine_linea,
     .posa = {.regola = regola_cella::gradino,
              .testo = "the cells from the gradient cursor up to nearest(posizione / 50) - 1 (at "
                       "least one) take the gradient in force, then this one is in force; after "
                       "the text the last one reaches cell ultima_cella - 3"},
     .guasti = guasti_posizione,
     .intestazione = "[pendenze]",
     .esempio = "pendenza  , 500    , -7"},
    {.nome = "curve",
     .parole = parole_curva,
     .quando = condizione::solo_con_piano,
     .scritta = "curva",
     .nel_token = "the radius class, the first of the digits 1 to 6 it holds (tested in that "
                  "order), and the side: \"s\" in any case turns to the left, anything else to "
                  "the right; the writer writes curvad<class> or curvas<class>",
     .campi = campi_curva,
     .margine = margine_linea,
     .posa = {.regola = regola_cella::piano,
              .testo = "the plan metres from the cursor up to inizio go straight, metres inizio "
                       "+ 1 to inizio + lunghezza turn by the class's turn per metre; without "
                       "the plan the row is not taken up and its values pass as tokens"},
     .guasti = guasti_curva,
     .intestazione = "[curve]",
     .esempio = "curvad2,   500,  300"},
    {.nome = "scenery stretch",
     .parole = parole_montagna,
     .scritta = "montagna",
     .campi = campi_montagna,
     .margine = margine_linea,
     .posa = {.regola = regola_cella::tratto,
              .tipo_cella = tipo_montagna,
              .testo = "cells nearest(inizio / 50) to nearest(fine / 50 - 1) take the scenery "
                       "type; a stretch starting 150 m or less after the previous one's end "
                       "takes type 3; with markers every fourth of its cells that holds nothing "
                       "becomes a scenery marker (type 11)"},
     .guasti = guasti_posizione,
     .intestazione = "[montagne]",
     .esempio = "montagna, 19400,21300,11"},
    {.nome = "maximum-speed indicator boards",
     .parole = parole_indicatori,
     .scritta = "indicatori_vmax",
     .campi = campi_indicatori,
     .margine = margine_linea,
     .posa = {.regola = regola_cella::oggetto,
              .tipo_cella = tipo_indicatori_v_max,
              .testo = "cell nearest(posizione / 50 + 1), which must be free: type 6 with the "
                       "three speed pairs in valore_1 to valore_3 and the stripes in valore_4"},
     .guasti = guasti_indicatori,
     .intestazione = "[cartelli]",
     .esempio = "indicatori_vmax,  1050, 85, 90, 95, 0, 85, 90, 95, 0"},
    {.nome = "name board",
     .parole = parole_cartello,
     .scritta = "cartello indicatore",
     .campi = campi_cartello,
     .margine = margine_linea,
     .posa = {.regola = regola_cella::oggetto,
              .tipo_cella = tipo_cartello,
              .testo = "cell nearest(posizione / 50 + 1), which must be free: type 14 with "
                       "valore_1 = the record holding the text, 80 for the first board and one "
                       "lower for each next; at most 79 boards"},
     .guasti = guasti_cartello,
     .intestazione = "[indicazioni]",
     .esempio = "cartello indicatore,  6200,     ( DOPPIO  ) ( BIVIO  ) (NOMENTANO)"},
};

inline constexpr descrizione_sezione sezioni_linea[] = {
    {.nome = "general part",
     .commenti = {'-', 10, false},
     .chiusa_da_intestazione = true,
     .righe = righe_generale},
    {.nome = "feature part",
     .commenti = {'-', 2, true},
     .chiusa_da_intestazione = false,
     .righe = righe_caratteristiche},
};

inline constexpr std::string_view intestazioni_linea[] = {
    "[generale]", "[pendenze]", "[curve]", "[cartelli]", "[montagne]", "[indicazioni]", "[fine]"};

inline constexpr descrizione_testo descrizione_linea{
    .nome = "line text",
    .apertura = "[generale]",
    .sezioni = sezioni_linea,
    .intestazioni = intestazioni_linea,
};

// ---------------------------------------------------------------------------
// The service text.

inline constexpr parola_chiave parole_massa[] = {{"frenata", maiuscole::ignorate},
                                                 {"massa", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_massa[] = {{
    .nome = "massa frenata",
    .unita = "%",
    .ammesso = non_negativo,
    .significato = "braked-mass percentage",
    .va = in_voce(voce_percorso, &voce::inizio),
}};

inline constexpr parola_chiave parole_vetture[] = {{"vetture", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_vetture[] = {{
    .nome = "vetture",
    .ammesso = non_negativo,
    .significato = "number of cars",
    .va = in_voce(voce_percorso, &voce::posizione),
}};

inline constexpr parola_chiave parole_velocita[] = {{"velocit", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_velocita[] = {
    campo_posizione,
    {.nome = "velocita",
     .unita = "km/h",
     .ammesso = {0, 1277},
     .conserva = "nearest(velocita / 5); a fifth beyond 0 to 255 is a run-time failure when a "
                 "cell takes it",
     .significato = "speed limit",
     .va = in_cella("velocita")},
};
inline constexpr int32_t guasti_velocita[] = {errore_oltre_griglia, errore_esecuzione};

inline constexpr parola_chiave parole_aderenza[] = {{"aderenza", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_aderenza[] = {
    campo_posizione,
    {.nome = "aderenza",
     .ammesso = tutto_byte,
     .conserva = "its low 8 bits",
     .significato = "adhesion",
     .va = in_cella("aderenza")},
};

inline constexpr parola_chiave parole_orologio[] = {{"orologio", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_orologio[] = {
    {.nome = "ore",
     .letto = larghezza::intero,
     .unita = "h",
     .ammesso = {0, 23},
     .significato = "clock at the start: hours",
     .va = in_voce(voce_treno, &voce::d1_b)},
    {.nome = "minuti",
     .letto = larghezza::intero,
     .unita = "min",
     .ammesso = {0, 59},
     .significato = "clock at the start: minutes",
     .va = in_voce(voce_treno, &voce::d2_b)},
    {.nome = "secondi",
     .letto = larghezza::intero,
     .unita = "s",
     .ammesso = {0, 59},
     .significato = "clock at the start: seconds",
     .va = in_voce(voce_treno, &voce::d3_b)},
};
inline constexpr int32_t guasti_larghezza[] = {errore_esecuzione};

inline constexpr parola_chiave parole_sabbia[] = {{"sabbia", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_sabbia[] = {{
    .nome = "sabbia",
    .letto = larghezza::intero,
    .ammesso = tutto_integer,
    .significato = "sand",
    .va = in_voce(voce_treno, &voce::d2_a),
}};

inline constexpr intervallo lato{0, 2};
inline constexpr std::string_view coppia_segnale =
    "sx * 3 + dx in the units of valore_4 and in the tens of the four markers' marca";
inline constexpr parola_chiave parole_segnale[] = {{"segnale", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_segnale[] = {
    campo_posizione,
    valore_segnale("sx", lato, coppia_segnale, "valore_4", "left-hand value of the pair"),
    valore_segnale("s1", cifra, "tens of valore_1 = s1 * 10 + d1, its low 16 bits", "valore_1",
                   "left-hand value"),
    valore_segnale("s2", cifra, "tens of valore_2 = s2 * 10 + d2, its low 16 bits", "valore_2",
                   "left-hand value"),
    valore_segnale("s3", cifra, "tens of valore_3 = s3 * 10 + d3, its low 16 bits", "valore_3",
                   "left-hand value"),
    valore_segnale("rapp", cifra, "tens of valore_4 = rapp * 10 + sx * 3 + dx, its low 16 bits",
                   "valore_4", ""),
    valore_segnale("dx", lato, coppia_segnale, "valore_4", "right-hand value of the pair"),
    valore_segnale("d1", cifra, "units of valore_1 = s1 * 10 + d1", "valore_1", "right-hand value"),
    valore_segnale("d2", cifra, "units of valore_2 = s2 * 10 + d2", "valore_2", "right-hand value"),
    valore_segnale("d3", cifra, "units of valore_3 = s3 * 10 + d3", "valore_3", "right-hand value"),
    valore_segnale("tempo", tutto_byte, "its low 8 bits when sx is 2, else 0; 1 to 100 become 101",
                   "tempo", ""),
};
inline constexpr int32_t guasti_segnale[] = {errore_oltre_griglia, errore_segnale_occupato};

inline constexpr parola_chiave parole_rallentamento[] = {{"rallentamento", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_rallentamento[] = {
    {.nome = "x",
     .unita = "m",
     .ammesso = posizioni,
     .conserva = "its cells",
     .significato = "start of the slow-down"},
    {.nome = "v",
     .ammesso = {0, std::numeric_limits<int16_t>::max()},
     .conserva = "valore_1 of the start, end and warning cells, its low 16 bits",
     .significato = "speed of the slow-down; below 110 the completion pass places codes "
                    "through it",
     .va = in_cella("valore_1")},
    {.nome = "l",
     .unita = "m",
     .ammesso = {50, lunghezza_massima},
     .conserva = "its end cell",
     .significato = "length of the slow-down"},
    {.nome = "f_tt",
     .ammesso = tutto_integer,
     .conserva = "valore_3 of the start and end cells, its low 16 bits",
     .va = in_cella("valore_3")},
    {.nome = "f_ta",
     .ammesso = {0, 1},
     .conserva = "the pre-warning cells, placed when it is not 0",
     .significato = "whether the four pre-warning cells are placed"},
    {.nome = "d_v",
     .ammesso = tutto_integer,
     .conserva = "valore_2 of the start, end and warning cells when not 0, its low 16 bits",
     .va = in_cella("valore_2")},
};
inline constexpr int32_t guasti_rallentamento[] = {errore_oltre_griglia, errore_avviso_occupato,
                                                   errore_inizio_occupato, errore_fine_occupata,
                                                   errore_preavviso_occupato};

inline constexpr parola_chiave parole_abbattimento[] = {{"abbattimento", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_abbattimento[] = {
    campo_posizione,
    {.nome = "codice",
     .ammesso = {0, std::numeric_limits<int16_t>::max()},
     .conserva = "its low 16 bits, when above 0",
     .significato = "code value; 0: a code point without a code value",
     .va = in_cella("valore_1")},
};
inline constexpr int32_t guasti_abbattimento[] = {errore_oltre_griglia,
                                                  errore_punto_codice_occupato};

inline constexpr std::string_view conserva_orario = "orario = oro * 3600 + orm * 60 + ors";
inline constexpr parola_chiave parole_stazione[] = {{"stazione", maiuscole::ignorate}};
inline constexpr descrizione_campo campi_stazione[] = {
    {.nome = "posizione",
     .unita = "m",
     .ammesso = posizioni,
     .multiplo = 50,
     .significato = "position of the station",
     .va = in_voce(voce_della_riga, &voce::posizione)},
    {.nome = "tipo",
     .letto = larghezza::byte,
     .ammesso = tutto_byte,
     .significato = "station kind: its area and the cells it marks",
     .va = in_voce(voce_della_riga, &voce::tipo)},
    {.nome = "lunghezza",
     .unita = "m",
     .ammesso = posizioni,
     .multiplo = 100,
     .conserva = "the area's inizio and fine",
     .significato = "length of the station area"},
    campo_in_voce("tps", &voce::tps, larghezza::byte, tutto_byte, voce_della_riga),
    {.nome = "tab",
     .letto = larghezza::byte,
     .ammesso = tutto_byte,
     .conserva = "as read; 0 when the length is below 600 and for the first station",
     .va = in_voce(voce_della_riga, &voce::tab)},
    {.nome = "mar",
     .letto = larghezza::byte,
     .ammesso = tutto_byte,
     .conserva = "as read; 0 for kinds 5 to 8 and for the first station",
     .significato = "not 0: a centred area ends 50 m further",
     .va = in_voce(voce_della_riga, &voce::mar)},
    campo_in_voce("d2_a", &voce::d2_a, larghezza::intero, tutto_integer, voce_della_riga),
    campo_in_voce("d3_a", &voce::d3_a, larghezza::intero, tutto_integer, voce_della_riga),
    campo_in_voce("rap", &voce::rap, larghezza::byte, tutto_byte, voce_della_riga),
    campo_in_voce("d1_b", &voce::d1_b, larghezza::intero, tutto_integer, voce_della_riga),
    campo_in_voce("d2_b", &voce::d2_b, larghezza::intero, tutto_integer, voce_della_riga),
    campo_in_voce("d3_b", &voce::d3_b, larghezza::intero, tutto_integer, voce_della_riga),
    campo_in_voce("ac", &voce::ac, larghezza::byte, tutto_byte, voce_della_riga),
    {.nome = "oro",
     .unita = "h",
     .ammesso = {0, 23},
     .conserva = conserva_orario,
     .significato = "scheduled time: hours",
     .va = composto_in_voce(voce_della_riga, &voce::orario)},
    {.nome = "orm",
     .unita = "min",
     .ammesso = {0, 59},
     .conserva = conserva_orario,
     .significato = "scheduled time: minutes",
     .va = composto_in_voce(voce_della_riga, &voce::orario)},
    {.nome = "ors",
     .unita = "s",
     .ammesso = {0, 59},
     .conserva = conserva_orario,
     .significato = "scheduled time: seconds",
     .va = composto_in_voce(voce_della_riga, &voce::orario)},
    {.nome = "nome",
     .letto = larghezza::testo,
     .ammesso = {0, 0},
     .conserva = "as read, Windows-1252",
     .significato = "station name",
     .va = in_voce(voce_della_riga, &voce::nome)},
};
inline constexpr int32_t guasti_stazione[] = {errore_troppe_stazioni,    errore_oltre_griglia,
                                              errore_posizione_stazione, errore_lunghezza_stazione,
                                              errore_area_stazione,      errore_stazioni_vicine,
                                              errore_esecuzione};

inline constexpr descrizione_riga righe_servizio[] = {
    {.nome = "braked mass",
     .parole = parole_massa,
     .scritta = "percentuale massa frenata",
     .campi = campi_massa,
     .intestazione = "[generale]",
     .esempio = "percentuale massa frenata,    130"},
    {.nome = "number of cars",
     .parole = parole_vetture,
     .scritta = "numero vetture",
     .campi = campi_vetture,
     .intestazione = "[generale]",
     .esempio = "numero vetture,    9"},
    {.nome = "speed limit",
     .parole = parole_velocita,
     .scritta = "velocita' limite",
     .campi = campi_velocita,
     .margine = margine_linea,
     .posa = {.regola = regola_cella::gradino,
              .testo = "the cells from the speed cursor up to nearest(posizione / 50) - 1 (at "
                       "least one, never the last cell) take the speed in force, then this one "
                       "is in force; after the text the last one reaches cell ultima_cella - 3"},
     .guasti = guasti_velocita,
     .intestazione = "[vel_limite]",
     .esempio = "velocita' limite ,     0    ,   30"},
    {.nome = "adhesion",
     .parole = parole_aderenza,
     .scritta = "aderenza",
     .campi = campi_aderenza,
     .margine = margine_linea,
     .posa = {.regola = regola_cella::gradino,
              .testo = "the cells from the adhesion cursor up to nearest(posizione / 50) - 1 (at "
                       "least one) take the adhesion in force, then this one is in force; after "
                       "the text the last one reaches cell ultima_cella - 3"},
     .guasti = guasti_posizione,
     .intestazione = "[aderenze]",
     .esempio = "aderenza,       0, 80"},
    {.nome = "clock",
     .parole = parole_orologio,
     .scritta = "orologio",
     .campi = campi_orologio,
     .guasti = guasti_larghezza,
     .intestazione = "[generale]",
     .esempio = "orologio,    17              48            30 "},
    {.nome = "sand",
     .parole = parole_sabbia,
     .scritta = "sabbia",
     .campi = campi_sabbia,
     .guasti = guasti_larghezza,
     .intestazione = "[generale]",
     .esempio = "sabbia,    300"},
    {.nome = "signal",
     .parole = parole_segnale,
     .scritta = "segnale",
     .campi = campi_segnale,
     .margine = margine_linea,
     .posa = {.regola = regola_cella::oggetto,
              .tipo_cella = tipo_segnale,
              .testo = "cell i = nearest(posizione / 50 + 1), which must be free: type 1 with "
                       "valore_1 to valore_3 = s1 * 10 + d1, s2 * 10 + d2, s3 * 10 + d3, "
                       "valore_4 = rapp * 10 + sx * 3 + dx, and tempo; marca of cells i - 2, "
                       "i - 4, i - 6, i - 8 = (sx * 3 + dx) * 10 + 1 to 4"},
     .guasti = guasti_segnale,
     .intestazione = "[segnali]",
     .esempio = "segnale,   2550, 2, 4, 1, 0, 0,     0, 2, 1, 1, 0"},
    {.nome = "slow-down",
     .parole = parole_rallentamento,
     .scritta = "rallentamento",
     .campi = campi_rallentamento,
     .margine = margine_linea,
     .posa = {.regola = regola_cella::oggetto,
              .tipo_cella = tipo_inizio_rallentamento,
              .testo = "start cell s = nearest(x / 50 + 1), type 3, and end cell nearest((x + "
                       "l) / 50 + 1), type 2, both with v and f_tt; when x > 1500, the warning "
                       "board at cell nearest((x - 1200) / 50 + 1), type 4 with v, and with f_ta "
                       "not 0 the four pre-warning cells w to w - 3, w = nearest((x - 1200) / "
                       "50), type 5 with 1 to 4; every one of them must be free"},
     .guasti = guasti_rallentamento,
     .intestazione = "[rallentamenti]",
     .esempio = "rallentamento, 10000, 60, 1000, 3, 1, 0"},
    {.nome = "code point",
     .parole = parole_abbattimento,
     .scritta = "abbattimento codice",
     .campi = campi_abbattimento,
     .margine = margine_linea,
     .posa = {.regola = regola_cella::punto,
              .tipo_cella = tipo_codice,
              .testo = "cell nearest(posizione / 50), which must be free: type 12 with the code "
                       "value when it is above 0, else type 13"},
     .guasti = guasti_abbattimento,
     .intestazione = "[codici]",
     .esempio = "abbattimento codice, 5300,270"},
    {.nome = "station",
     .parole = parole_stazione,
     .scritta = "stazione",
     .campi = campi_stazione,
     .margine = margine_stazione,
     .posa = {.regola = regola_cella::fine_area,
              .tipo_cella = tipo_fermata,
              .testo = "the n-th station fills record n; its area follows from its kind; for "
                       "kinds below 25 the stop cell nearest(fine / 50 - 1) becomes type 10 "
                       "with valore_1 = n, whatever it held, and, but for kinds 5 and 6, marca "
                       "of the four cells before it = 81 to 84; areas must leave 350 m between "
                       "them"},
     .guasti = guasti_stazione,
     .intestazione = "[stazioni]",
     .esempio = "stazione,       0,  8,  500,  1, 0, 0,  4,1,0,  2,1,1,    1,  17,50, 0, "
                "ROMA TERMINI"},
};

inline constexpr descrizione_sezione sezioni_treno[] = {
    {.nome = "lines",
     .commenti = {'-', 2, true},
     .chiusa_da_intestazione = false,
     .righe = righe_servizio},
};

inline constexpr std::string_view intestazioni_treno[] = {
    "[generale]", "[aderenze]", "[rallentamenti]", "[vel_limite]",
    "[stazioni]", "[segnali]",  "[codici]",        "[fine]"};

inline constexpr descrizione_testo descrizione_treno{
    .nome = "service text",
    .apertura = "[generale]",
    .sezioni = sezioni_treno,
    .intestazioni = intestazioni_treno,
};

// ---------------------------------------------------------------------------
// Station kinds and curve classes.

inline constexpr descrizione_tipo_stazione tipi_stazione[] = {
    {0, 4, area_stazione::centrata, true, true, false},
    {5, 6, area_stazione::corta, true, false, true},
    {7, 8, area_stazione::simmetrica, true, true, true},
    {9, 24, area_stazione::centrata, true, true, false},
    {25, 255, area_stazione::centrata, false, false, false},
};

inline constexpr classe_curva classi_curva[] = {
    {'1', 0.0001}, {'2', 0.0002}, {'3', 0.0004}, {'4', 0.001}, {'5', 0.002}, {'6', 0.003},
};

// ---------------------------------------------------------------------------

// The row named `nome` among `righe`, found while compiling: a name no row
// has does not compile where a constant is asked for.
constexpr const descrizione_riga* riga_di(std::span<const descrizione_riga> righe,
                                          std::string_view nome) {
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

// The row of the station kinds that holds `tipo`.
const descrizione_tipo_stazione& tipo_stazione(uint8_t tipo);
