// The adhesion: a step function over the cells, from each line's position on.
// Its keyword rows are defined here, with what else every kind's module
// gives (objects/genere.h).
#pragma once

#include "objects/genere.h"

// A single keyword starts an adhesion line, with case ignored.
inline constexpr parola_chiave parole_aderenza[] = {{"aderenza", maiuscole::ignorate}};

// The position comes first, then the adhesion byte, which keeps only its low 8 bits and goes into
// each cell's aderenza field.
inline constexpr descrizione_campo campi_aderenza[] = {
    campo_posizione,
    {.nome = "aderenza",
     .ammesso = tutto_byte,
     .conserva = "its low 8 bits",
     .significato = "adhesion in force from this position on; the formats give it no unit and "
                    "leave its meaning to the simulator",
     .va = in_cella("aderenza")},
};

// A step rule: each line's value fills the cells from the adhesion cursor until the next line
// takes over, and the last value reaches ultima_cella - 3.
inline constexpr descrizione_riga riga_aderenza{
    .nome = "adhesion",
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
    .esempio = "aderenza,       0, 80"};

// No cell types and no table records of its own: adhesion lives in a field that every cell has, so
// it is rebuilt from that field and not from cell types.
struct oggetto_aderenza {
  static constexpr genere_oggetto genere = genere_oggetto::aderenza;
  static constexpr std::string_view nome = "adhesion";
  static constexpr const descrizione_riga* righe[] = {&riga_aderenza};
  static constexpr std::span<const uint8_t> tipi_cella{};
  static constexpr std::span<const genere_voce> voci{};

  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
