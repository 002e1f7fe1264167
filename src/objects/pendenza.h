// The gradient: a step function over the cells, from each change's position
// on.
// Its keyword rows are defined here, with what else every kind's module
// gives (objects/genere.h).
#pragma once

#include "objects/genere.h"

inline constexpr parola_chiave parole_pendenza[] = {{"pendenza", maiuscole::ignorate}};

// Each value is stored shifted by 100, so -100 to 155 fills the cell's eight bits: -7 is stored as
// 93.
inline constexpr descrizione_campo campi_pendenza[] = {
    campo_posizione,
    {.nome = "pendenza",
     .ammesso = {-100, 155},
     .conserva = "the low 8 bits of pendenza + 100",
     .significato = "gradient in force from this position on, a signed whole number; the "
                    "formats give it no unit",
     .va = in_cella("pendenza")},
};

// With posizione 500 the cells before cell 10 take the gradient then in force, and -7 applies from
// cell 10 on.
inline constexpr descrizione_riga riga_pendenza{
    .nome = "gradient change",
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
    .esempio = "pendenza  , 500    , -7"};

// This kind declares no reading handler, cell types or records. Its gradient lives in the cells'
// pendenza field.
struct oggetto_pendenza {
  static constexpr genere_oggetto genere = genere_oggetto::pendenza;
  static constexpr std::string_view nome = "gradient";
  static constexpr const descrizione_riga* righe[] = {&riga_pendenza};
  static constexpr std::span<const uint8_t> tipi_cella{};
  static constexpr std::span<const genere_voce> voci{};

  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
