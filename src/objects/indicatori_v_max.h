// The maximum-speed indicator boards: one cell holding the packed speeds and
// stripes of both sides.
// Its keyword rows are defined here, with what else every kind's module
// gives (objects/genere.h).
#pragma once

#include "objects/genere.h"

// A speed of an indicator board, packed with its partner into one cell field:
// the s group's speed in whole twenties, the d group's in fifths below them.
constexpr descrizione_campo velocita_indicatore(std::string_view nome, intervallo ammesso,
                                                int32_t multiplo, std::string_view conserva,
                                                std::string_view campo,
                                                std::string_view significato) {
  // The s and d speeds of one letter name the same cell field, so their conserva texts together
  // describe one packed value.
  return {.nome = nome,
          .ammesso = ammesso,
          .multiplo = multiplo,
          .conserva = conserva,
          .significato = significato,
          .va = in_cella(campo)};
}

// With vas 85 and vad 85, valore_1 = 85 * 20 + nearest(85 / 5) = 1700 + 17 = 1717.
inline constexpr std::string_view conserva_velocita_s =
    "valore_1 to valore_3 = vXs * 20 + nearest(vXd / 5) for X = a, b, c, each its low 16 "
    "bits, a sum other pairs share (100 and 100 give 2020, as 101 and 0 do); the s speed "
    "stands in it unchanged while the d speed is 0 to 97";

// With vad 92, nearest(92 / 5) is 18, which reads back as 90.
inline constexpr std::string_view conserva_velocita_d =
    "valore_1 to valore_3 = vXs * 20 + nearest(vXd / 5) for X = a, b, c, each its low 16 "
    "bits: the d speed stands in it unchanged from 0 to 95 in steps of 5, another as the "
    "nearest step; from 98 on its hundreds add to the s speed (100 and 100 give 2020, as 101 "
    "and 0 do)";

inline constexpr parola_chiave parole_indicatori[] = {{"indicatori_v", maiuscole::ignorate}};

// The s speeds take any whole value up to 1600.
inline constexpr intervallo velocita_s{0, 1600};

// The d speeds, with multiple 5, are checked against 0 to 1000.
inline constexpr intervallo velocita_d{0, 1000};

// The field order here is the order leggi reads into x and indicatori_in writes back: position,
// three s speeds, strisces, three d speeds, strisced.
inline constexpr descrizione_campo campi_indicatori[] = {
    campo_posizione,
    velocita_indicatore("vas", velocita_s, 1, conserva_velocita_s, "valore_1",
                        "speed a of the s group; the formats give it no unit and leave its "
                        "meaning to the simulator"),
    velocita_indicatore("vbs", velocita_s, 1, conserva_velocita_s, "valore_2",
                        "speed b of the s group; the formats give it no unit and leave its "
                        "meaning to the simulator"),
    velocita_indicatore("vcs", velocita_s, 1, conserva_velocita_s, "valore_3",
                        "speed c of the s group; the formats give it no unit and leave its "
                        "meaning to the simulator"),
    {.nome = "strisces",
     .ammesso = cifra,
     .conserva = "tens of valore_4 = strisces * 10 + strisced, its low 16 bits",
     .significato = "stripe value of the s group; the formats leave its meaning to the "
                    "simulator",
     .va = in_cella("valore_4")},
    velocita_indicatore("vad", velocita_d, 5, conserva_velocita_d, "valore_1",
                        "speed a of the d group; the formats give it no unit and leave its "
                        "meaning to the simulator"),
    velocita_indicatore("vbd", velocita_d, 5, conserva_velocita_d, "valore_2",
                        "speed b of the d group; the formats give it no unit and leave its "
                        "meaning to the simulator"),
    velocita_indicatore("vcd", velocita_d, 5, conserva_velocita_d, "valore_3",
                        "speed c of the d group; the formats give it no unit and leave its "
                        "meaning to the simulator"),
    {.nome = "strisced",
     .ammesso = cifra,
     .conserva = "units of valore_4 = strisces * 10 + strisced, its low 16 bits; from 10 on "
                 "its tens carry into strisces",
     .significato = "stripe value of the d group; the formats leave its meaning to the "
                    "simulator",
     .va = in_cella("valore_4")},
};

// A position beyond the grid, or a cell already taken.
inline constexpr int32_t guasti_indicatori[] = {errore_oltre_griglia, errore_indicatori_occupati};

// With posizione 1050 the boards go to cell nearest(1050 / 50 + 1) = 22.
inline constexpr descrizione_riga riga_indicatori{
    .nome = "maximum-speed indicator boards",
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
    .esempio = "indicatori_vmax,  1050, 85, 90, 95, 0, 85, 90, 95, 0"};

// One cell type and no records: the boards live only in their cell.
struct oggetto_indicatori_v_max {
  static constexpr genere_oggetto genere = genere_oggetto::indicatori_v_max;
  static constexpr std::string_view nome = "maximum-speed indicator boards";
  static constexpr const descrizione_riga* righe[] = {&riga_indicatori};
  static constexpr uint8_t tipi_cella[] = {tipo_indicatori_v_max};
  static constexpr std::span<const genere_voce> voci{};

  // Reads its row and places what it gives.
  static seguito leggi(stato_linea& s, valori_riga& v, const std::string& token);
  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
