// The name board: one cell pointing to a record, from 80 downward, that holds
// its text.
// Its keyword rows are defined here, with what else every kind's module
// gives (objects/genere.h).
#pragma once

#include "objects/genere.h"

// Either keyword starts a board line, with case ignored; the written form is cartello indicatore.
inline constexpr parola_chiave parole_cartello[] = {{"cartello", maiuscole::ignorate},
                                                    {"indicat", maiuscole::ignorate}};

// The text field has no numeric range. It goes, as read in Windows-1252, into the name of the
// record this line takes.
inline constexpr descrizione_campo campi_cartello[] = {
    campo_posizione,
    {.nome = "testo",
     .letto = larghezza::testo,
     .ammesso = {0, 0},
     .conserva = "as read, Windows-1252",
     .significato = "the board's text: the rest of the field up to the next comma or line "
                    "end, blanks around it dropped",
     .va = in_voce(voce_della_riga, &voce::nome)},
};

// A board line can fail on a position beyond the grid, on a taken cell, or on more boards than the
// records from 80 down can hold.
inline constexpr int32_t guasti_cartello[] = {errore_oltre_griglia, errore_cartello_occupato,
                                              errore_troppi_cartelli};

// One type-14 cell after the position's, with valore_1 the record number: 80 for the first board
// and one less for each next. In the example, position 6200 goes to cell nearest(6200 / 50 + 1) =
// 125.
inline constexpr descrizione_riga riga_cartello{
    .nome = "name board",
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
    .esempio = "cartello indicatore,  6200,     ( DOPPIO  ) ( BIVIO  ) (NOMENTANO)"};

// Owns cell type 14 and the board records: leggi places them, and ricostruisci and descrivi take
// them back out of the cells and the table.
struct oggetto_cartello {
  static constexpr genere_oggetto genere = genere_oggetto::cartello;
  static constexpr std::string_view nome = "name board";
  static constexpr const descrizione_riga* righe[] = {&riga_cartello};
  static constexpr uint8_t tipi_cella[] = {tipo_cartello};
  static constexpr genere_voce voci[] = {genere_voce::cartello};

  // Reads its row and places what it gives.
  static seguito leggi(stato_linea& s, valori_riga& v, const std::string& token);
  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
