// The gradient: a step function over the cells, from each change's position
// on.
// Its module says what every kind must (objects/genere.h).
#pragma once

#include "objects/genere.h"

struct oggetto_pendenza {
  static constexpr genere_oggetto genere = genere_oggetto::pendenza;
  static constexpr std::string_view nome = "gradient";
  static constexpr const descrizione_riga* righe[] = {
      riga_di(righe_caratteristiche, "gradient change"),
  };
  static constexpr std::span<const uint8_t> tipi_cella{};
  static constexpr std::span<const genere_voce> voci{};

  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
