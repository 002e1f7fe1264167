// The code point: one cell holding a code value, or the type of a point
// without one; the completion pass adds points of its own.
// Its module says what every kind must (objects/genere.h).
#pragma once

#include "objects/genere.h"

struct oggetto_punto_codice {
  static constexpr genere_oggetto genere = genere_oggetto::punto_codice;
  static constexpr std::string_view nome = "code point";
  static constexpr const descrizione_riga* righe[] = {
      riga_di(righe_servizio, "code point"),
  };
  static constexpr uint8_t tipi_cella[] = {tipo_codice, tipo_codice_nullo};
  static constexpr std::span<const genere_voce> voci{};

  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
