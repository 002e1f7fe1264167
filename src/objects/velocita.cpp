/*
 * Turns the speed steps kept in the cells back into speed-limit rows; the steps are drawn with the
 * profile, so descrivi adds no object.
 */
#include "objects/velocita.h"

#include "decompiler/gradini_ricostruiti.h"
#include "decompiler/ricostruzione.h"

void oggetto_velocita::ricostruisci(ricostruzione& r) {
  for (const punto_ricostruito& x : punti_gradino(
           r.celle, {&cella::velocita, [](uint8_t v) { return 5 * int32_t{v}; }, true, 0})) {
    // Each step point becomes one speed row at its position. A cell velocita of 6 comes back as 5
    // * 6 = 30 km/h through the mapping passed to punti_gradino.
    r.aggiungi(righe[0], {x.posizione, x.valore});
  }
}

// Drawn as the profile's steps (gradini_profilo).
void oggetto_velocita::descrivi(const scenario_compilato&, const std::vector<stazione_scenario>&,
                                std::vector<oggetto_descritto>&) {}
