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
  static constexpr std::string_view righe[] = {"route length",
                                               "first background selector",
                                               "second background selector",
                                               "third background selector",
                                               "signal repetition",
                                               "braked mass",
                                               "number of cars",
                                               "clock",
                                               "sand"};
  static constexpr std::span<const uint8_t> tipi_cella{};
  static constexpr genere_voce voci[] = {genere_voce::percorso, genere_voce::scenario,
                                         genere_voce::treno};

  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
