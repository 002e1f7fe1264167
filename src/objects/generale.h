// The general values: the route length that sizes the grid, the three
// background selectors and the signal repetition of the line text, and the
// train's values of the service text (cars, braked mass, sand, clock), in
// records 84 to 86.
// Its keyword rows are defined here, with what else every kind's module
// gives (objects/genere.h).
#pragma once

#include "objects/genere.h"

// Both words ignore case, unlike the other general keywords, which respect it.
inline constexpr parola_chiave parole_lunghezza[] = {{"lunghezza", maiuscole::ignorate},
                                                     {"percorso", maiuscole::ignorate}};

// The value goes to the route record's fine, where leggi_lunghezza also writes it before its range
// check.
inline constexpr descrizione_campo campi_lunghezza[] = {{
    .nome = "lunghezza",
    .unita = "m",
    .ammesso = posizioni,
    .significato = "route length",
    .va = in_voce(voce_percorso, &voce::fine),
}};

inline constexpr int32_t guasti_lunghezza[] = {errore_lunghezza_percorso};

// The three selector rows differ only in their second word.
inline constexpr parola_chiave parole_sfondo_uno[] = {{"sfondo", maiuscole::rispettate},
                                                      {"uno", maiuscole::rispettate}};

inline constexpr parola_chiave parole_sfondo_due[] = {{"sfondo", maiuscole::rispettate},
                                                      {"due", maiuscole::rispettate}};

inline constexpr parola_chiave parole_sfondo_tre[] = {{"sfondo", maiuscole::rispettate},
                                                      {"tre", maiuscole::rispettate}};

// The three selectors share the scenario record, in inizio, posizione and fine in turn.
inline constexpr descrizione_campo campi_sfondo_uno[] = {
    {.nome = "sfondo",
     .significato = "background selector; the formats leave its meaning to the simulator",
     .va = in_voce(voce_scenario, &voce::inizio)}};

inline constexpr descrizione_campo campi_sfondo_due[] = {
    {.nome = "sfondo",
     .significato = "background selector; the formats leave its meaning to the simulator",
     .va = in_voce(voce_scenario, &voce::posizione)}};

inline constexpr descrizione_campo campi_sfondo_tre[] = {
    {.nome = "sfondo",
     .significato = "background selector; the formats leave its meaning to the simulator",
     .va = in_voce(voce_scenario, &voce::fine)}};

// The number of codes is not a field: leggi_ripetizione takes it from the token.
inline constexpr parola_chiave parole_ripetizione[] = {{"ripetizione", maiuscole::rispettate},
                                                       {"segnali", maiuscole::rispettate}};

// Start and end go to the train record. Their multiple of 50 is the one that leggi_ripetizione
// reads back through the row's campi to check.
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

// These are the three codes that leggi_ripetizione can stop the line with, in the order of its
// checks.
inline constexpr int32_t guasti_ripetizione[] = {errore_ripetizione_inizio, errore_ripetizione_fine,
                                                 errore_ripetizione_codici};

// The braked mass goes to the route record's inizio, beside the route length in fine and the cars
// in posizione.
inline constexpr parola_chiave parole_massa[] = {{"frenata", maiuscole::ignorate},
                                                 {"massa", maiuscole::ignorate}};

inline constexpr descrizione_campo campi_massa[] = {{
    .nome = "massa frenata",
    .unita = "%",
    .ammesso = non_negativo,
    .significato = "the train's braked-mass percentage",
    .va = in_voce(voce_percorso, &voce::inizio),
}};

inline constexpr parola_chiave parole_vetture[] = {{"vetture", maiuscole::ignorate}};

// The count goes to the route record's posizione.
inline constexpr descrizione_campo campi_vetture[] = {{
    .nome = "vetture",
    .ammesso = non_negativo,
    .significato = "the train's number of cars",
    .va = in_voce(voce_percorso, &voce::posizione),
}};

inline constexpr parola_chiave parole_orologio[] = {{"orologio", maiuscole::ignorate}};

// Hours, minutes and seconds fill the train record's d1_b, d2_b and d3_b, each read as a whole
// number within its range.
inline constexpr descrizione_campo campi_orologio[] = {
    {.nome = "ore",
     .letto = larghezza::intero,
     .unita = "h",
     .ammesso = {0, 23},
     .significato = "clock at the start of the run: hours",
     .va = in_voce(voce_treno, &voce::d1_b)},
    {.nome = "minuti",
     .letto = larghezza::intero,
     .unita = "min",
     .ammesso = {0, 59},
     .significato = "clock at the start of the run: minutes",
     .va = in_voce(voce_treno, &voce::d2_b)},
    {.nome = "secondi",
     .letto = larghezza::intero,
     .unita = "s",
     .ammesso = {0, 59},
     .significato = "clock at the start of the run: seconds",
     .va = in_voce(voce_treno, &voce::d3_b)},
};

// The clock and sand rows share this list. Both read their fields as larghezza::intero.
inline constexpr int32_t guasti_larghezza[] = {errore_esecuzione};

inline constexpr parola_chiave parole_sabbia[] = {{"sabbia", maiuscole::ignorate}};

// The sand goes to the train record's d2_a and may take any integer value.
inline constexpr descrizione_campo campi_sabbia[] = {{
    .nome = "sabbia",
    .letto = larghezza::intero,
    .ammesso = tutto_integer,
    .significato = "the train's sand; the formats give it no unit and leave its meaning to the "
                   "simulator",
    .va = in_voce(voce_treno, &voce::d2_a),
}};

// The only general row with a placing rule: it sizes the grid, and a later one resizes it.
inline constexpr descrizione_riga riga_lunghezza{
    .nome = "route length",
    .parole = parole_lunghezza,
    .scritta = "lunghezza percorso",
    .campi = campi_lunghezza,
    .posa = {.regola = regola_cella::griglia,
             .testo = "sizes the grid, cells 0 to ultima_cella = nearest((lunghezza + 7000) / "
                      "50), and, with the plan, metres 0 to lunghezza + 7000; a second route "
                      "length sizes them afresh"},
    .guasti = guasti_lunghezza,
    .intestazione = "[generale]",
    .esempio = "lunghezza percorso,    217000"};

inline constexpr descrizione_riga riga_sfondo_uno{.nome = "first background selector",
                                                  .parole = parole_sfondo_uno,
                                                  .scritta = "sfondo uno",
                                                  .campi = campi_sfondo_uno,
                                                  .intestazione = "[generale]",
                                                  .esempio = "sfondo uno,    1"};

inline constexpr descrizione_riga riga_sfondo_due{.nome = "second background selector",
                                                  .parole = parole_sfondo_due,
                                                  .scritta = "sfondo due",
                                                  .campi = campi_sfondo_due,
                                                  .intestazione = "[generale]",
                                                  .esempio = "sfondo due,    0"};

inline constexpr descrizione_riga riga_sfondo_tre{.nome = "third background selector",
                                                  .parole = parole_sfondo_tre,
                                                  .scritta = "sfondo tre",
                                                  .campi = campi_sfondo_tre,
                                                  .intestazione = "[generale]",
                                                  .esempio = "sfondo tre,    0"};

// The keyword written holds "9", and ricostruisci swaps that digit for the stored number of codes.
inline constexpr descrizione_riga riga_ripetizione{
    .nome = "signal repetition",
    .parole = parole_ripetizione,
    .scritta = "ripetizione segnali 9 codici",
    .nel_token =
        "the number of codes, into tabella(86).posizione: 4 when the token holds \"4\", "
        "else 9 when it holds \"9\"; 0 when the end is 0",
    .campi = campi_ripetizione,
    .guasti = guasti_ripetizione,
    .intestazione = "[generale]",
    .esempio = "ripetizione segnali 9 codici,    4900,    215000"};

inline constexpr descrizione_riga riga_massa{.nome = "braked mass",
                                             .parole = parole_massa,
                                             .scritta = "percentuale massa frenata",
                                             .campi = campi_massa,
                                             .intestazione = "[generale]",
                                             .esempio = "percentuale massa frenata,    130"};

inline constexpr descrizione_riga riga_vetture{.nome = "number of cars",
                                               .parole = parole_vetture,
                                               .scritta = "numero vetture",
                                               .campi = campi_vetture,
                                               .intestazione = "[generale]",
                                               .esempio = "numero vetture,    9"};

// The example separates the clock's three values with spaces after the first comma.
inline constexpr descrizione_riga riga_orologio{
    .nome = "clock",
    .parole = parole_orologio,
    .scritta = "orologio",
    .campi = campi_orologio,
    .guasti = guasti_larghezza,
    .intestazione = "[generale]",
    .esempio = "orologio,    17              48            30 "};

inline constexpr descrizione_riga riga_sabbia{.nome = "sand",
                                              .parole = parole_sabbia,
                                              .scritta = "sabbia",
                                              .campi = campi_sabbia,
                                              .guasti = guasti_larghezza,
                                              .intestazione = "[generale]",
                                              .esempio = "sabbia,    300"};

// This kind places no cells. Its rows fill only the route, scenario and train records listed in
// voci.
struct oggetto_generale {
  static constexpr genere_oggetto genere = genere_oggetto::generale;
  static constexpr std::string_view nome = "general values";
  // ricostruisci emits the rows in this order. Index 4 must stay the repetition row, because the
  // next line picks it by index.
  static constexpr const descrizione_riga* righe[] = {
      &riga_lunghezza, &riga_sfondo_uno, &riga_sfondo_due, &riga_sfondo_tre, &riga_ripetizione,
      &riga_vetture,   &riga_massa,      &riga_sabbia,     &riga_orologio};
  // ricostruisci compares each row pointer with this one to find the keyword that needs its digit
  // rewritten.
  static constexpr const descrizione_riga* ripetizione = righe[4];
  // Empty: no general row gives a cell a type.
  static constexpr std::span<const uint8_t> tipi_cella{};
  static constexpr genere_voce voci[] = {genere_voce::percorso, genere_voce::scenario,
                                         genere_voce::treno};

  // Handler for riga_lunghezza; the token is not used.
  static seguito leggi_lunghezza(stato_linea& s, valori_riga& v, const std::string& token);
  // Handler for riga_ripetizione; the token is the keyword text that holds the number of codes.
  static seguito leggi_ripetizione(stato_linea& s, valori_riga& v, const std::string& token);
  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
