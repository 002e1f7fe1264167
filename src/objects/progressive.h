// The three kilometric-progressive changes of the line text, in records 81 to
// 83 in the order the build sorts them.
// Its module says what every kind must (objects/genere.h).
#pragma once

#include "objects/genere.h"

struct oggetto_progressive {
  static constexpr genere_oggetto genere = genere_oggetto::progressive;
  static constexpr std::string_view nome = "kilometric-progressive changes";
  static constexpr const descrizione_riga* righe[] = {
      riga_di(righe_generale, "first kilometric-progressive change"),
      riga_di(righe_generale, "second kilometric-progressive change"),
      riga_di(righe_generale, "third kilometric-progressive change"),
  };
  static constexpr std::span<const uint8_t> tipi_cella{};
  static constexpr genere_voce voci[] = {genere_voce::progressiva};

  static void ricostruisci(ricostruzione& r);
  static void descrivi(const scenario_compilato& s, const std::vector<stazione_scenario>& stazioni,
                       std::vector<oggetto_descritto>& r);
};
