#include "objects/generale.h"

#include <string>
#include <utility>

#include "decompiler/ricostruzione.h"

// Every value of these rows is kept as it is read but the repetition's
// number of codes, which its keyword carries.
void oggetto_generale::ricostruisci(ricostruzione& r) {
  const voce& t = r.tab[voce_treno];
  if (t.fine == 0 ? t.posizione != 0 : t.posizione != 4 && t.posizione != 9) {
    rifiuta_voce(voce_treno, "signal repetition of " + std::to_string(t.posizione) +
                                 " codes up to " + std::to_string(t.fine) +
                                 " m: a line gives 4 or 9 codes, and 0 when the end is 0");
  }
  for (const descrizione_riga* riga : righe) {
    riga_ricostruita l = riga_come_letta(riga, r.tab[0], r.tab);
    if (riga == ripetizione) {
      l.parola = riga->scritta;
      for (char& c : l.parola) {
        if (c == '4' || c == '9') c = t.posizione == 4 ? '4' : '9';
      }
    }
    r.righe.push_back(std::move(l));
  }
}

// The heading and the length of the axis.
void oggetto_generale::descrivi(const scenario_compilato&, const std::vector<stazione_scenario>&,
                                std::vector<oggetto_descritto>&) {}
