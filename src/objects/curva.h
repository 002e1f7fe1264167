// The curve: arcs of the plan, metre by metre, of a class and a side.
// Its keyword rows are defined here, with what else every kind's module
// gives (objects/genere.h).
#pragma once

#include "objects/genere.h"

// The radius classes of curves: the digit the token carries and the turn per
// metre of the plan.
struct classe_curva {
  char cifra;
  double svolta;
};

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

inline constexpr classe_curva classi_curva[] = {
    {'1', 0.0001}, {'2', 0.0002}, {'3', 0.0004}, {'4', 0.001}, {'5', 0.002}, {'6', 0.003},
};

inline constexpr descrizione_riga riga_curva{
    .nome = "curve",
    .parole = parole_curva,
    .quando = condizione::solo_con_piano,
    .scritta = "curva",
    .nel_token =
        "the radius class, the first of the digits 1 to 6 it holds (tested in that "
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
    .esempio = "curvad2,   500,  300"};

struct oggetto_curva {
  static constexpr genere_oggetto genere = genere_oggetto::curva;
  static constexpr std::string_view nome = "curve";
  static constexpr const descrizione_riga* righe[] = {&riga_curva};
  static constexpr std::span<const uint8_t> tipi_cella{};
  static constexpr std::span<const genere_voce> voci{};

  // Reads its row and places what it gives.
  static seguito leggi(stato_linea& s, valori_riga& v, const std::string& token);
  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
