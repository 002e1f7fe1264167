/*
 * Fixed tables behind every drawing's legend and profile: the lanes top to bottom, each object
 * kind's colour, shape and words, and the step values with their accessors. The functions below
 * only hand these constant arrays out as spans, in their listed order, and voce_di_legenda looks
 * one entry up by key.
 */
#include "drawings/legenda.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "dump/riassunto_celle.h"

namespace {

// This order is the lanes' order on the drawing; oggetti_descritti groups objects lane by lane
// following it.
constexpr std::array corsie{
    corsia_profilo{"stazioni", "stations"},  corsia_profilo{"segnali", "signals"},
    corsia_profilo{"cartelli", "boards"},    corsia_profilo{"rallentamenti", "slow-downs"},
    corsia_profilo{"codici", "code points"},
};

// Okabe and Ito's eight colours (black, orange, sky blue, bluish green,
// yellow, blue, vermillion, reddish purple) and a grey.
constexpr std::array voci{
    voce_legenda{"area_stazione", "#56b4e9", "fascia", "station area"},
    voce_legenda{"fermata", "#000000", "cerchio", "station stop cell"},
    voce_legenda{"segnale", "#d55e00", "triangolo", "signal"},
    voce_legenda{"indicatori", "#0072b2", "stella", "maximum-speed indicator boards"},
    voce_legenda{"cartello", "#cc79a7", "quadrato", "name board"},
    voce_legenda{"avviso", "#e69f00", "rombo", "slow-down warning board"},
    voce_legenda{"preavviso", "#e69f00", "croce", "slow-down pre-warning cell"},
    voce_legenda{"rallentamento", "#e69f00", "fascia", "slow-down"},
    voce_legenda{"codice", "#009e73", "rombo", "code point"},
    voce_legenda{"codice_nullo", "#7f7f7f", "rombo_vuoto", "code point without a code value"},
    voce_legenda{"pendenza", "#000000", "linea", "gradient"},
    voce_legenda{"velocita", "#0072b2", "linea", "speed limit"},
    voce_legenda{"aderenza", "#009e73", "linea", "adhesion"},
};

// Plain functions so their addresses fill gradino_profilo's pointers: the raw ones return the
// field as stored, the others convert it through pendenza_reale or velocita_kmh.
int pendenza_grezza(const cella& c) {
  return c.pendenza;
}
int pendenza(const cella& c) {
  return pendenza_reale(c.pendenza);
}
int velocita_grezza(const cella& c) {
  return c.velocita;
}
int velocita(const cella& c) {
  return velocita_kmh(c.velocita);
}
int aderenza(const cella& c) {
  return c.aderenza;
}

// Adhesion needs no conversion, so one function fills both slots; each chiave is also a legend
// key.
constexpr std::array gradini{
    gradino_profilo{"pendenza", "\u2030", "pendenza", pendenza_grezza, pendenza},
    gradino_profilo{"velocita", "km/h", "velocita", velocita_grezza, velocita},
    gradino_profilo{"aderenza", "", "aderenza", aderenza, aderenza},
};

}  // namespace

std::span<const corsia_profilo> corsie_profilo() {
  return corsie;
}

std::span<const voce_legenda> legenda() {
  return voci;
}

// Searches all thirteen entries; an unknown key is a programming error, so it throws instead of
// returning nothing.
const voce_legenda& voce_di_legenda(std::string_view chiave) {
  const auto v = std::find_if(voci.begin(), voci.end(),
                              [&](const voce_legenda& x) { return x.chiave == chiave; });
  if (v == voci.end()) throw std::logic_error("no legend entry " + std::string(chiave));
  return *v;
}

std::span<const gradino_profilo> gradini_profilo() {
  return gradini;
}
