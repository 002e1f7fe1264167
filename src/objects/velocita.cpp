#include "objects/velocita.h"

#include "decompiler/gradini_ricostruiti.h"
#include "decompiler/ricostruzione.h"

void oggetto_velocita::ricostruisci(ricostruzione& r) {
  r.treno.velocita =
      punti_gradino(r.celle, {&cella::velocita, [](uint8_t v) { return 5 * int32_t{v}; }, true, 0});
}

// Drawn as the profile's steps (gradini_profilo).
void oggetto_velocita::descrivi(const scenario_compilato&, const std::vector<stazione_scenario>&,
                                std::vector<oggetto_descritto>&) {}
