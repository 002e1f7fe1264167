// The scenery stretch: a run of cells of one scenery type, with its markers.
// Its keyword rows are defined here, with what else every kind's module
// gives (objects/genere.h).
#pragma once

#include "objects/genere.h"

inline constexpr parola_chiave parole_montagna[] = {{"montagna", maiuscole::ignorate}};

// Start and end have no target field: they choose the cells, whose ambiente takes the type.
inline constexpr descrizione_campo campi_montagna[] = {
    {.nome = "inizio",
     .unita = "m",
     .ammesso = posizioni,
     .conserva = "its first cell",
     .significato = "start of the scenery stretch"},
    {.nome = "fine",
     .unita = "m",
     .ammesso = posizioni,
     .conserva = "its last cell",
     .significato = "end of the scenery stretch"},
    {.nome = "tipo",
     .ammesso = {0, 265},
     .conserva = "the low 8 bits of tipo, of tipo - 10 above 10; 3 instead for a stretch that "
                 "starts 150 m or less after the previous stretch's end",
     .significato = "scenery type of the stretch; above 10: type tipo - 10 with scenery markers; "
                    "the formats leave the types' meaning to the simulator",
     .va = in_cella("ambiente")},
};

// With 19400 and 21300 the stretch covers cells 388 to nearest(21300 / 50 - 1) = 425.
inline constexpr descrizione_riga riga_montagna{
    .nome = "scenery stretch",
    .parole = parole_montagna,
    .scritta = "montagna",
    .campi = campi_montagna,
    .margine = margine_linea,
    .posa = {.regola = regola_cella::tratto,
             .tipo_cella = tipo_montagna,
             .testo = "cells nearest(inizio / 50) to nearest(fine / 50 - 1) take the scenery "
                      "type; a stretch starting 150 m or less after the previous one's end "
                      "takes type 3; with markers every fourth of its cells that holds nothing "
                      "becomes a scenery marker (type 11)"},
    .guasti = guasti_posizione,
    .intestazione = "[montagne]",
    .esempio = "montagna, 19400,21300,11"};

// Its one cell type is tipo_montagna, and it fills no records.
struct oggetto_montagna {
  static constexpr genere_oggetto genere = genere_oggetto::montagna;
  static constexpr std::string_view nome = "scenery stretch";
  static constexpr const descrizione_riga* righe[] = {&riga_montagna};
  static constexpr uint8_t tipi_cella[] = {tipo_montagna};
  static constexpr std::span<const genere_voce> voci{};

  // Reads its row and places what it gives.
  static seguito leggi(stato_linea& s, valori_riga& v, const std::string& token);
  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
