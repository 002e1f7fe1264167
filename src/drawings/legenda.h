// What the drawings of a compiled scenario show, in one list: the lanes of
// the profile and each kind of object with its colour, shape and words. The
// plot's SVG and the viewer page both read it, so their legends agree. The
// colours are those of a palette chosen to stay apart for readers with any
// common colour-vision deficiency; shapes differ too, so no kind is told by
// colour alone.
#pragma once

#include <span>
#include <string_view>

#include "model/modello.h"

// A lane of the profile, top to bottom.
struct corsia_profilo {
  std::string_view chiave;  // "stazioni", "segnali", ...
  std::string_view titolo;  // "stations", "signals", ...
};
std::span<const corsia_profilo> corsie_profilo();

// A kind of object, in the order the legend lists them.
struct voce_legenda {
  std::string_view chiave;  // "segnale", "area_stazione", ...
  std::string_view colore;  // "#d55e00"
  std::string_view forma;   // "fascia", "triangolo", "quadrato", "rombo", "rombo_vuoto",
                            // "cerchio", "croce", "stella" or "linea"
  std::string_view testo;   // the words in the legend
};
std::span<const voce_legenda> legenda();

// The entry of `chiave`; every key the drawings use is in the list.
const voce_legenda& voce_di_legenda(std::string_view chiave);

// A step value drawn along the route: its legend entry, its unit, the cell
// field that holds it, and the value as stored and in its unit.
struct gradino_profilo {
  std::string_view chiave;  // "pendenza", "velocita", "aderenza"
  std::string_view unita;   // "‰", "km/h" or none
  std::string_view campo;   // the field of `cella`
  int (*grezzo)(const cella&);
  int (*reale)(const cella&);
};
std::span<const gradino_profilo> gradini_profilo();
