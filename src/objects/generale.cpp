#include "objects/generale.h"

#include <string>

#include "decompiler/ricostruzione.h"

void oggetto_generale::ricostruisci(ricostruzione& r) {
  const tabella_voci& tab = r.tab;
  r.linea.lunghezza = tab[voce_percorso].fine;
  const voce& s = tab[voce_scenario];
  r.linea.sfondo_uno = s.inizio;
  r.linea.sfondo_due = s.posizione;
  r.linea.sfondo_tre = s.fine;
  const voce& t = tab[voce_treno];
  r.linea.ripetizione_inizio = t.inizio;
  r.linea.ripetizione_fine = t.fine;
  if (t.fine == 0 ? t.posizione != 0 : t.posizione != 4 && t.posizione != 9) {
    rifiuta_voce(voce_treno, "signal repetition of " + std::to_string(t.posizione) +
                                 " codes up to " + std::to_string(t.fine) +
                                 " m: a line gives 4 or 9 codes, and 0 when the end is 0");
  }
  r.linea.ripetizione_codici = t.posizione == 4 ? 4 : 9;

  r.treno.massa_frenata = tab[voce_percorso].inizio;
  r.treno.vetture = tab[voce_percorso].posizione;
  r.treno.sabbia = t.d2_a;
  r.treno.orologio = {t.d1_b, t.d2_b, t.d3_b};
}

// The heading and the length of the axis.
void oggetto_generale::descrivi(const scenario_compilato&, const std::vector<stazione_scenario>&,
                                std::vector<oggetto_descritto>&) {}
