#include "objects/montagna.h"

#include "compiler/memo_montagna.h"
#include "compiler/stati_lettura.h"
#include "decompiler/montagne_ricostruite.h"
#include "decompiler/ricostruzione.h"

seguito oggetto_montagna::leggi(stato_linea& s, valori_riga& v, const std::string&) {
  // Start, end and type are read in the row's field order.
  int32_t inizio = v.numero();
  int32_t fine = v.numero();
  int32_t tipo = v.numero();
  // A start beyond the grid leaves the line before anything is placed.
  if (v.oltre_griglia(inizio)) return seguito::esci;
  const int32_t posizione = inizio;
  memo_montagna(s.m, inizio, fine, tipo);
  return s.l.ferma_su_codice_lasciato(posizione);
}

void oggetto_montagna::ricostruisci(ricostruzione& r) {
  // Each stretch found gives one line with start, end and type.
  for (const tratto_ricostruito& t : tratti_montagna(r.celle)) {
    r.aggiungi(righe[0], {t.inizio, t.fine, t.tipo});
  }
}

// Scenery is the simulator's to show: the drawings leave it out.
void oggetto_montagna::descrivi(const scenario_compilato&, const std::vector<stazione_scenario>&,
                                std::vector<oggetto_descritto>&) {}
