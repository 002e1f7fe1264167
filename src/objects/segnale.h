// The signal: one cell holding both sides' aspects packed, and the approach
// markers before it.
// Its keyword rows are defined here, with what else every kind's module
// gives (objects/genere.h).
#pragma once

#include "objects/genere.h"

// A signal value: the two sides are packed into one cell, a digit each.
constexpr descrizione_campo valore_segnale(std::string_view nome, intervallo ammesso,
                                           std::string_view conserva, std::string_view campo,
                                           std::string_view significato) {
  // Builds a field that goes into the cell field named by campo, with no unit or multiple. The
  // stored text conserva and the meaning are passed through as given.
  return {.nome = nome,
          .ammesso = ammesso,
          .conserva = conserva,
          .significato = significato,
          .va = in_cella(campo)};
}

// sx and dx each take 0 to 2, so sx * 3 + dx runs from 0 to 8 and fits one digit. For example, sx
// 2 and dx 1 give 7.
inline constexpr intervallo lato{0, 2};

// Shared by sx and dx, since the two are stored as one packed digit and neither can be read back
// alone without the other.
inline constexpr std::string_view coppia_segnale =
    "sx * 3 + dx in the units of valore_4 and in the tens of the four markers' marca";

inline constexpr parola_chiave parole_segnale[] = {{"segnale", maiuscole::ignorate}};

// The fields in line order are posizione, sx, s1 to s3, rapp, dx, d1 to d3 and tempo. With the
// example row, sx 2, s1 4, s2 1, s3 0, rapp 0, dx 0, d1 2, d2 1, d3 1 and tempo 0 give valore_1
// 42, valore_2 11, valore_3 1, valore_4 6 and tempo 0. They land in cell nearest(2550 / 50 + 1) =
// 52, and cells 50, 48, 46 and 44 get marca 61 to 64.
inline constexpr descrizione_campo campi_segnale[] = {
    campo_posizione,
    valore_segnale("sx", lato, coppia_segnale, "valore_4",
                   "the signal on the left: its first value, the writer's column headed 1, a, v; "
                   "the formats leave its meaning to the simulator"),
    valore_segnale("s1", cifra, "tens of valore_1 = s1 * 10 + d1, its low 16 bits", "valore_1",
                   "the signal on the left: the value headed d1; the formats leave its meaning "
                   "to the simulator"),
    valore_segnale("s2", cifra, "tens of valore_2 = s2 * 10 + d2, its low 16 bits", "valore_2",
                   "the signal on the left: the value headed d2; the formats leave its meaning "
                   "to the simulator"),
    valore_segnale("s3", cifra, "tens of valore_3 = s3 * 10 + d3, its low 16 bits", "valore_3",
                   "the signal on the left: the value headed d3; the formats leave its meaning "
                   "to the simulator"),
    valore_segnale("rapp", cifra, "tens of valore_4 = rapp * 10 + sx * 3 + dx, its low 16 bits",
                   "valore_4",
                   "the signal on the left: the value headed ra; the formats leave its meaning "
                   "to the simulator"),
    valore_segnale("dx", lato, coppia_segnale, "valore_4",
                   "the signal on the right (the columns headed destra): its first value; the "
                   "formats leave its meaning to the simulator"),
    valore_segnale("d1", cifra,
                   "units of valore_1 = s1 * 10 + d1; from 10 on its tens carry into s1",
                   "valore_1",
                   "the signal on the right: the value headed d1; the formats leave its meaning "
                   "to the simulator"),
    valore_segnale("d2", cifra,
                   "units of valore_2 = s2 * 10 + d2; from 10 on its tens carry into s2",
                   "valore_2",
                   "the signal on the right: the value headed d2; the formats leave its meaning "
                   "to the simulator"),
    valore_segnale("d3", cifra,
                   "units of valore_3 = s3 * 10 + d3; from 10 on its tens carry into s3",
                   "valore_3",
                   "the signal on the right: the value headed d3; the formats leave its meaning "
                   "to the simulator"),
    valore_segnale("tempo", tutto_byte,
                   "its low 8 bits when sx is 2, else 0; 1 to 100 become 101: unchanged only "
                   "with sx 2, and then for 0 and 101 to 255",
                   "tempo",
                   "signal time, the column headed ac; the formats give it no unit and leave "
                   "its meaning to the simulator"),
};

// The failures a signal row can raise: a position past the grid, or a target cell that is not
// free.
inline constexpr int32_t guasti_segnale[] = {errore_oltre_griglia, errore_segnale_occupato};

// A signal row places one object cell of tipo_segnale. The posa text is the placing rule written
// out for readers; it is not code.
inline constexpr descrizione_riga riga_segnale{
    .nome = "signal",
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
    .esempio = "segnale,   2550, 2, 4, 1, 0, 0,     0, 2, 1, 1, 0"};

// A signal writes only cells, so voci is empty. Its one row and its one cell type are the ones
// riga_segnale places.
struct oggetto_segnale {
  static constexpr genere_oggetto genere = genere_oggetto::segnale;
  static constexpr std::string_view nome = "signal";
  static constexpr const descrizione_riga* righe[] = {&riga_segnale};
  static constexpr uint8_t tipi_cella[] = {tipo_segnale};
  static constexpr std::span<const genere_voce> voci{};

  // Reads its row and places what it gives.
  static seguito leggi(stato_treno& s, valori_riga& v, const std::string& token);
  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
