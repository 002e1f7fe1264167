/*
 * Reads a code-point row into the grid, turns the grid's code-point cells back into rows, and
 * lists those cells for the drawings. Reading passes the position and value to memo_punto_codice,
 * which places the cell. Rebuilding works on the cells as they stood before the completion pass,
 * while the description walks the compiled cells as given.
 */
#include "objects/punto_codice.h"

#include <string>

#include "compiler/memo_punto_codice.h"
#include "compiler/posa_celle.h"
#include "compiler/stati_lettura.h"
#include "decompiler/opera_completamento.h"
#include "decompiler/ricostruzione.h"
#include "drawings/oggetti_scenario.h"

// Both numbers are read before the grid check. A position off the grid ends the reading, and an
// error from placing the cell stops it through s.l.ferma.
seguito oggetto_punto_codice::leggi(stato_treno& s, valori_riga& v, const std::string&) {
  const int32_t p = v.numero();
  const int32_t valore = v.numero();
  if (v.oltre_griglia(p)) return seguito::esci;
  if (auto g = memo_punto_codice(s.m, p, valore)) return s.l.ferma(*g);
  return seguito::prosegui;
}

// The code points of the text: those left once the completion pass's own are
// taken out.
void oggetto_punto_codice::ricostruisci(ricostruzione& r) {
  const std::vector<cella> prima = celle_prima_del_completamento(r.celle);
  for (int32_t i = 0; i <= r.ultima(); ++i) {
    const cella& x = prima[static_cast<size_t>(i)];
    // A type-13 cell has lost its value, so its row is rebuilt with 0, which places type 13 again.
    // A type-12 cell gives back what it stored: 270 at cell i yields {posizione_cella(i), 270}.
    if (x.tipo == tipo_codice_nullo) r.aggiungi(righe[0], {posizione_cella(i), 0});
    if (x.tipo == tipo_codice) {
      r.aggiungi(righe[0], {posizione_cella(i), valori_cella(x)["valore"]});
    }
  }
}

// Unlike ricostruisci, this walks s.celle as given, and a type-13 cell reports no value but
// carries its raw fields.
void oggetto_punto_codice::descrivi(const scenario_compilato& s,
                                    const std::vector<stazione_scenario>&,
                                    std::vector<oggetto_descritto>& r) {
  const int32_t n = static_cast<int32_t>(s.celle.size());
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = s.celle[static_cast<size_t>(i)];
    const std::string dove = metri_testo(posizione_cella(i));
    if (c.tipo == tipo_codice) {
      const int32_t valore = valori_cella(c)["valore"];
      r.push_back(descritto_in_cella("codice", "codici", i,
                                     "code point at " + dove + ": " + std::to_string(valore),
                                     std::to_string(valore),
                                     {{"",
                                       {{"position", dove},
                                        {"cell", cella_e_metri(i)},
                                        campo_descritto("code value", valore)}}}));
    } else if (c.tipo == tipo_codice_nullo) {
      r.push_back(descritto_in_cella("codice_nullo", "codici", i,
                                     "code point at " + dove + " without a code value", "no value",
                                     {{"",
                                       {{"position", dove},
                                        {"cell", cella_e_metri(i)},
                                        {"code value", "0 or below, not stored"}}},
                                      gruppo_grezzo(c)}));
    }
  }
}
