// The three kilometric-progressive changes of the line text, in records 81 to
// 83 in the order the build sorts them.
// Its keyword rows are defined here, with what else every kind's module
// gives (objects/genere.h).
#pragma once

#include "objects/genere.h"

// The three kilometric-progressive changes, stored in record `n` before
// they are ordered.
struct campi_progressiva {
  // Position, value and flag of one change, in that order.
  descrizione_campo campi[3];
};

// The three fields of a change target record n: position in inizio, value in fine, flag in
// posizione. The value's ceiling is the largest int32 minus 100, so adding 100 for flag 1 cannot
// overflow. A value of 20000 with flag 1 is stored as 20100.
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
       .significato = "the kilometric progressive's new value from the change on (the carried "
                      "20000 makes the timetable's kilometres run 20 km higher after it)",
       .va = in_voce(n, &voce::fine)},
      {.nome = "flag",
       .conserva = "as read, after the ordering; 1 adds 100 to the value",
       .significato = "flag: 1 adds 100 to the value, any other value nothing; beyond that the "
                      "formats leave its meaning to the simulator",
       .va = in_voce(n, &voce::posizione)},
  }};
}

// Keywords here respect case, like the other two-word general rows.
inline constexpr parola_chiave parole_progressiva_tre[] = {{"progressiva", maiuscole::rispettate},
                                                           {"tre", maiuscole::rispettate}};

inline constexpr parola_chiave parole_progressiva_due[] = {{"progressiva", maiuscole::rispettate},
                                                           {"due", maiuscole::rispettate}};

inline constexpr parola_chiave parole_progressiva_uno[] = {{"progressiva", maiuscole::rispettate},
                                                           {"uno", maiuscole::rispettate}};

// Each row writes its own record, and the ordering after the general part then moves the changes
// among records 81 to 83.
inline constexpr campi_progressiva campi_progressiva_tre = progressiva_in(voce_progressiva_tre);

inline constexpr campi_progressiva campi_progressiva_due = progressiva_in(voce_progressiva_due);

inline constexpr campi_progressiva campi_progressiva_uno = progressiva_in(voce_progressiva_uno);

inline constexpr int32_t guasti_progressiva[] = {errore_progressiva};

// All three rows share this text and place no cells.
inline constexpr descrizione_posa posa_progressiva{
    .testo =
        "after the general part the three changes are ordered into records 81 to 83 by "
        "descending position"};

inline constexpr descrizione_riga riga_progressiva_tre{
    .nome = "third kilometric-progressive change",
    .parole = parole_progressiva_tre,
    .scritta = "progressiva chilometrica tre",
    .campi = campi_progressiva_tre.campi,
    .posa = posa_progressiva,
    .guasti = guasti_progressiva,
    .intestazione = "[generale]",
    .esempio = "progressiva chilometrica tre,    135000,    20000,    0"};

inline constexpr descrizione_riga riga_progressiva_due{
    .nome = "second kilometric-progressive change",
    .parole = parole_progressiva_due,
    .scritta = "progressiva chilometrica due",
    .campi = campi_progressiva_due.campi,
    .posa = posa_progressiva,
    .guasti = guasti_progressiva,
    .intestazione = "[generale]",
    .esempio = "progressiva chilometrica due,    115600,    0,    0"};

inline constexpr descrizione_riga riga_progressiva_uno{
    .nome = "first kilometric-progressive change",
    .parole = parole_progressiva_uno,
    .scritta = "progressiva chilometrica uno",
    .campi = campi_progressiva_uno.campi,
    .posa = posa_progressiva,
    .guasti = guasti_progressiva,
    .intestazione = "[generale]",
    .esempio = "progressiva chilometrica uno,    104700,    20000,    0"};

struct oggetto_progressive {
  static constexpr genere_oggetto genere = genere_oggetto::progressive;
  static constexpr std::string_view nome = "kilometric-progressive changes";
  // The order matters: ricostruisci writes its k-th recovered line with righe[k], so the uno line
  // comes first.
  static constexpr const descrizione_riga* righe[] = {&riga_progressiva_uno, &riga_progressiva_due,
                                                      &riga_progressiva_tre};
  static constexpr std::span<const uint8_t> tipi_cella{};
  // The one record kind holds all three changes.
  static constexpr genere_voce voci[] = {genere_voce::progressiva};

  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
