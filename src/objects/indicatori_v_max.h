// The maximum-speed indicator boards: one cell holding the packed speeds and
// stripes of both sides.
// Its module says what every kind must (objects/genere.h).
#pragma once

#include "objects/genere.h"

struct oggetto_indicatori_v_max {
  static constexpr genere_oggetto genere = genere_oggetto::indicatori_v_max;
  static constexpr std::string_view nome = "maximum-speed indicator boards";
  static constexpr const descrizione_riga* righe[] = {
      riga_di(righe_caratteristiche, "maximum-speed indicator boards"),
  };
  static constexpr uint8_t tipi_cella[] = {tipo_indicatori_v_max};
  static constexpr std::span<const genere_voce> voci{};

  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
