// The station: the n-th station's record n, its area by its kind, and for most
// kinds its stop cell and the approach markers before it.
// Its module says what every kind must (objects/genere.h).
#pragma once

#include "objects/genere.h"

struct oggetto_stazione {
  static constexpr genere_oggetto genere = genere_oggetto::stazione;
  static constexpr std::string_view nome = "station";
  static constexpr const descrizione_riga* righe[] = {
      riga_di(righe_servizio, "station"),
  };
  static constexpr uint8_t tipi_cella[] = {tipo_fermata};
  static constexpr genere_voce voci[] = {genere_voce::stazione};

  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
