// The general values: the route length that sizes the grid, the three
// background selectors and the signal repetition of the line text, and the
// train's values of the service text (cars, braked mass, sand, clock), in
// records 84 to 86.
// Its module says what every kind must (objects/genere.h).
#pragma once

#include "objects/genere.h"

struct oggetto_generale {
  static constexpr genere_oggetto genere = genere_oggetto::generale;
  static constexpr std::string_view nome = "general values";
  static constexpr const descrizione_riga* righe[] = {
      riga_di(righe_generale, "route length"),
      riga_di(righe_generale, "first background selector"),
      riga_di(righe_generale, "second background selector"),
      riga_di(righe_generale, "third background selector"),
      riga_di(righe_generale, "signal repetition"),
      riga_di(righe_servizio, "number of cars"),
      riga_di(righe_servizio, "braked mass"),
      riga_di(righe_servizio, "sand"),
      riga_di(righe_servizio, "clock"),
  };
  static constexpr const descrizione_riga* ripetizione = righe[4];
  static constexpr std::span<const uint8_t> tipi_cella{};
  static constexpr genere_voce voci[] = {genere_voce::percorso, genere_voce::scenario,
                                         genere_voce::treno};

  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
