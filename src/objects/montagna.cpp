#include "objects/montagna.h"

#include "decompiler/montagne_ricostruite.h"
#include "decompiler/ricostruzione.h"

void oggetto_montagna::ricostruisci(ricostruzione& r) {
  for (const tratto_ricostruito& t : tratti_montagna(r.celle)) {
    r.aggiungi(righe[0], {t.inizio, t.fine, t.tipo});
  }
}

// Scenery is the simulator's to show: the drawings leave it out.
void oggetto_montagna::descrivi(const scenario_compilato&, const std::vector<stazione_scenario>&,
                                std::vector<oggetto_descritto>&) {}
