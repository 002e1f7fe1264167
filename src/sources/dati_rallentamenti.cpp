/*
 * Holds a blank slowdown order form as a compile-time table of text lines and renders it with
 * testo_da_righe, with CR LF after each line like the other source texts. The form has a heading,
 * a line and train field, a bordered table of empty rows, and the legend of specific prescriptions
 * marked with letters. Only the layout carries meaning here, and the places to fill in are left as
 * runs of x or dots.
 */
#include "sources/dati_rallentamenti.h"

#include "sources/tabella_righe.h"

namespace {

// One entry per line of the form, then the end marker. Table lines are 82
// characters: a blank and six cells between bars, of 3, 28, 12, 10, 9 and 12
// characters.
// clang-format off
constexpr tabella_righe righe_rallentamenti = {
    "",
    "                               Modulo M. 3",
    "                           ORDINE DI RALLENTAMENTO",
    " ________________________________________________________________________________",
    "  Linea  xxxxxx xxxxxxx",
    "",
    "  Si ordina al macchinista del treno xxxxx di effettuare i seguenti rallentamenti",
    "  _______________________________________________________________________________",
    " |   |                            |Inizio dopo |          |         |            |",
    " | N.|      FRA LE STAZIONI       | il cippo   | Velocita'|Lunghezza|Prescrizioni|",
    " |   |   (o nelle Stazioni di)    |chilometrico|          |   metri | specifiche |",
    " |___|____________________________|____________|__________|_________|____________|",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |   |                            |            |          |         |            |",
    " |___|____________________________|____________|__________|_________|____________|",
    "",
    "              Prescrizioni specifiche",
    " A - Da rispettare con tutto il treno (per i treni viaggiatori)",
    " B - Interessa anche la stazione di.......",
    " D - Rallentamneto N. ... e N. ...  sono contigui",
    " C - Da rispettare dalle ore ....  alle ore ..... di tutti",
    "     i giorni esclusi i seguenti:.........",
    fine_tabella,
};
// clang-format on

}  // namespace

// Every call rebuilds the form from the table. A table line reaches 82 characters as 1 leading
// blank, 7 bars and 3+28+12+10+9+12 = 74 cell characters. An edit to any cell must keep that
// total, or its bars will no longer line up with those of the header rows and the rules above and
// below.
std::string dati_rallentamenti() {
  return testo_da_righe(righe_rallentamenti);
}
