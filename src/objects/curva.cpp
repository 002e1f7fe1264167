/*
 * Reads curve lines into the plan and rebuilds them from it. Reading takes the start and the
 * length and passes them, with the token that names class and side, to memo_curva at the plan
 * cursor. Rebuilding asks curve_dal_piano for the arcs and writes each one as curva, s or d, and
 * its class digit.
 */
#include "objects/curva.h"

#include <string>

#include "compiler/memo_tracciato.h"
#include "compiler/stati_lettura.h"
#include "decompiler/curve_dal_piano.h"
#include "decompiler/ricostruzione.h"

seguito oggetto_curva::leggi(stato_linea& s, valori_riga& v, const std::string& token) {
  const int32_t inizio = v.numero();
  const int32_t lunghezza = v.numero();
  if (v.oltre_griglia(inizio)) return seguito::esci;
  if (auto g = memo_curva(s.m, s.cursore_piano, inizio, lunghezza, token)) return s.l.ferma(*g);
  return seguito::prosegui;
}

void oggetto_curva::ricostruisci(ricostruzione& r) {
  // A text compiled without the plan has no curve to give.
  if (r.file.tracciato == nullptr) return;
  // classe is 1-based: class 2 takes classi_curva[1], digit '2', so a left arc of class 2 becomes
  // curvas2.
  const std::string parola(righe[0]->scritta);
  for (const curva_ricostruita& c : curve_dal_piano(*r.file.tracciato)) {
    r.aggiungi(righe[0], {c.inizio, c.lunghezza}, "",
               parola + (c.a_sinistra ? "s" : "d") + classi_curva[c.classe - 1].cifra);
  }
}

// Drawn as the map, from the plan.
void oggetto_curva::descrivi(const scenario_compilato&, const std::vector<stazione_scenario>&,
                             std::vector<oggetto_descritto>&) {}
