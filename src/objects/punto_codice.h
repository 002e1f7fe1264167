// The code point: one cell holding a code value, or the type of a point
// without one; the completion pass adds points of its own.
// Its keyword rows are defined here, with what else every kind's module
// gives (objects/genere.h).
#pragma once

#include "objects/genere.h"

inline constexpr parola_chiave parole_abbattimento[] = {{"abbattimento", maiuscole::ignorate}};

inline constexpr descrizione_campo campi_abbattimento[] = {
    campo_posizione,
    {.nome = "codice",
     .ammesso = {0, std::numeric_limits<int16_t>::max()},
     .conserva = "its low 16 bits, when above 0",
     .significato = "code value, where the track code changes; 0 or below: a code point "
                    "without a code value (type 13); the completion pass lowers a value above "
                    "180 to 180 in a code point just before a signal it treats near a "
                    "slow-down; the formats leave the values' meaning to the simulator",
     .va = in_cella("valore_1")},
};

inline constexpr int32_t guasti_abbattimento[] = {errore_oltre_griglia,
                                                  errore_punto_codice_occupato};

inline constexpr descrizione_riga riga_abbattimento{
    .nome = "code point",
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
    .esempio = "abbattimento codice, 5300,270"};

struct oggetto_punto_codice {
  static constexpr genere_oggetto genere = genere_oggetto::punto_codice;
  static constexpr std::string_view nome = "code point";
  static constexpr const descrizione_riga* righe[] = {&riga_abbattimento};
  static constexpr uint8_t tipi_cella[] = {tipo_codice, tipo_codice_nullo};
  static constexpr std::span<const genere_voce> voci{};

  // Reads its row and places what it gives.
  static seguito leggi(stato_treno& s, valori_riga& v, const std::string& token);
  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
