// The speed limit: a step function over the cells, kept in steps of 5 km/h.
// Its keyword rows are defined here, with what else every kind's module
// gives (objects/genere.h).
#pragma once

#include "objects/genere.h"

inline constexpr parola_chiave parole_velocita[] = {{"velocit", maiuscole::ignorate}};

// A speed is kept as nearest(velocita / 5). For example, 32 gives 6.4, which rounds to 6 and comes
// back as 30. The upper bound 1277 is the largest whole speed whose nearest fifth, 255, still fits
// a byte; 1278 would give 256.
inline constexpr descrizione_campo campi_velocita[] = {
    campo_posizione,
    {.nome = "velocita",
     .unita = "km/h",
     .ammesso = {0, 1277},
     .multiplo = 5,
     .conserva = "nearest(velocita / 5), in steps of 5 km/h: a multiple of 5 comes back "
                 "unchanged, another speed as the nearest one; a fifth beyond 0 to 255 is a "
                 "run-time failure when a cell takes it",
     .significato = "speed limit in force from this position on",
     .va = in_cella("velocita")},
};

inline constexpr int32_t guasti_velocita[] = {errore_oltre_griglia, errore_esecuzione};

// In the example row, "velocita' limite, 0, 30" puts 30 km/h in force from position 0. The cells
// that take it hold 6. Each new row first fills the cells up to its own position with the speed in
// force before it.
inline constexpr descrizione_riga riga_velocita{
    .nome = "speed limit",
    .parole = parole_velocita,
    .scritta = "velocita' limite",
    .campi = campi_velocita,
    .margine = margine_linea,
    .posa = {.regola = regola_cella::gradino,
             .testo = "the cells from the speed cursor up to nearest(posizione / 50) - 1 (at "
                      "least one, never the last cell) take the speed in force, then this one "
                      "is in force; after the text the last one reaches cell ultima_cella - 3"},
    .guasti = guasti_velocita,
    .intestazione = "[vel_limite]",
    .esempio = "velocita' limite ,     0    ,   30"};

// A speed limit places no cell type and fills no table record; it only writes the cells' velocita
// field, in steps, which ricostruisci reads back.
struct oggetto_velocita {
  static constexpr genere_oggetto genere = genere_oggetto::velocita;
  static constexpr std::string_view nome = "speed limit";
  static constexpr const descrizione_riga* righe[] = {&riga_velocita};
  static constexpr std::span<const uint8_t> tipi_cella{};
  static constexpr std::span<const genere_voce> voci{};

  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
