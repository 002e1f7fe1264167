#include "objects/curva.h"

#include "decompiler/curve_dal_piano.h"
#include "decompiler/ricostruzione.h"

void oggetto_curva::ricostruisci(ricostruzione& r) {
  if (r.file.tracciato != nullptr) r.linea.curve = curve_dal_piano(*r.file.tracciato);
}

// Drawn as the map, from the plan.
void oggetto_curva::descrivi(const scenario_compilato&, const std::vector<stazione_scenario>&,
                             std::vector<oggetto_descritto>&) {}
