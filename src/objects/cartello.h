// The name board: one cell pointing to a record, from 80 downward, that holds
// its text.
// Its module says what every kind must (objects/genere.h).
#pragma once

#include "objects/genere.h"

struct oggetto_cartello {
  static constexpr genere_oggetto genere = genere_oggetto::cartello;
  static constexpr std::string_view nome = "name board";
  static constexpr const descrizione_riga* righe[] = {
      riga_di(righe_caratteristiche, "name board"),
  };
  static constexpr uint8_t tipi_cella[] = {tipo_cartello};
  static constexpr genere_voce voci[] = {genere_voce::cartello};

  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
