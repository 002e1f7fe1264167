// The signal: one cell holding both sides' aspects packed, and the approach
// markers before it.
// Its module says what every kind must (objects/genere.h).
#pragma once

#include "objects/genere.h"

struct oggetto_segnale {
  static constexpr genere_oggetto genere = genere_oggetto::segnale;
  static constexpr std::string_view nome = "signal";
  static constexpr const descrizione_riga* righe[] = {
      riga_di(righe_servizio, "signal"),
  };
  static constexpr uint8_t tipi_cella[] = {tipo_segnale};
  static constexpr std::span<const genere_voce> voci{};

  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
