// The scenery stretch: a run of cells of one scenery type, with its markers.
// Its module says what every kind must (objects/genere.h).
#pragma once

#include "objects/genere.h"

struct oggetto_montagna {
  static constexpr genere_oggetto genere = genere_oggetto::montagna;
  static constexpr std::string_view nome = "scenery stretch";
  static constexpr const descrizione_riga* righe[] = {
      riga_di(righe_caratteristiche, "scenery stretch"),
  };
  static constexpr uint8_t tipi_cella[] = {tipo_montagna};
  static constexpr std::span<const genere_voce> voci{};

  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
