/*
 * Rebuilds adhesion lines from the cells' aderenza bytes: each step punti_gradino finds gives one
 * line with its position and value; drawing is left to the profile.
 */
#include "objects/aderenza.h"

#include "decompiler/gradini_ricostruiti.h"
#include "decompiler/ricostruzione.h"

void oggetto_aderenza::ricostruisci(ricostruzione& r) {
  for (const punto_ricostruito& x :
       punti_gradino(r.celle, {&cella::aderenza, [](uint8_t v) { return int32_t{v}; }, true, 0})) {
    r.aggiungi(righe[0], {x.posizione, x.valore});
  }
}

// Drawn as the profile's steps (gradini_profilo).
void oggetto_aderenza::descrivi(const scenario_compilato&, const std::vector<stazione_scenario>&,
                                std::vector<oggetto_descritto>&) {}
