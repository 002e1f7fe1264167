#include "objects/indicatori_v_max.h"

#include <algorithm>
#include <string>

#include "compiler/memo_indicatori_v_max.h"
#include "compiler/posa_celle.h"
#include "compiler/stati_lettura.h"
#include "decompiler/ricostruzione.h"
#include "drawings/oggetti_scenario.h"

seguito oggetto_indicatori_v_max::leggi(stato_linea& s, valori_riga& v, const std::string&) {
  // All nine numbers are read before the grid check, so the row's values are used up even when the
  // line is left.
  const int32_t posizione = v.numero();
  // These come in field order: vas, vbs, vcs, strisces, vad, vbd, vcd, strisced, as
  // memo_indicatori_v_max takes them.
  int32_t x[8];
  for (int32_t& valore : x) valore = v.numero();
  if (v.oltre_griglia(posizione)) return seguito::esci;
  if (auto g =
          memo_indicatori_v_max(s.m, posizione, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7])) {
    return s.l.ferma(*g);
  }
  return s.l.ferma_su_codice_lasciato(posizione);
}

namespace {

// The line of the boards in cell i, whose values `x` holds.
riga_ricostruita indicatori_in(int32_t i, const cella& x) {
  // The cell's fields are unpacked by the field names of campi_indicatori.
  const valori_cella v(x);
  // The numbers follow the row's field order, starting with the cell's position, so the line reads
  // back as written.
  return {oggetto_indicatori_v_max::righe[0],
          {posizione_cella_dopo(i), v["vas"], v["vbs"], v["vcs"], v["strisces"], v["vad"], v["vbd"],
           v["vcd"], v["strisced"]},
          "",
          ""};
}

}  // namespace

void oggetto_indicatori_v_max::ricostruisci(ricostruzione& r) {
  std::vector<riga_ricostruita> trovate;
  for (int32_t i = 0; i <= r.ultima(); ++i) {
    if (r.c(i).tipo == tipo_indicatori_v_max) trovate.push_back(indicatori_in(i, r.c(i)));
  }
  // A stop cell that keeps values no other object explains hides the boards
  // of the line text, whose first values the stop cell took.
  for (int32_t i = 0; i <= r.ultima(); ++i) {
    const cella& x = r.c(i);
    if (x.tipo != tipo_fermata || r.sotto_fermata.count(i) != 0 || x.tempo != 0 ||
        (x.valore_2 == 0 && x.valore_3 == 0 && x.valore_4 == 0)) {
      continue;
    }
    // The copy keeps valore_2 to valore_4. valore_1 is cleared because the stop holds it, so vas
    // and vad come out 0.
    cella sotto = x;
    sotto.tipo = tipo_indicatori_v_max;
    sotto.valore_1 = 0;
    trovate.push_back(indicatori_in(i, sotto));
    // Marking the cell lets the check above, and any other reader of sotto_fermata, see it as
    // explained.
    r.sotto_fermata.insert(i);
  }
  // In route order: by position, the first value.
  std::sort(trovate.begin(), trovate.end(),
            [](const riga_ricostruita& a, const riga_ricostruita& b) {
              // numeri[0] is the position, so a board cell and a hidden board compare alike.
              return a.numeri[0] < b.numeri[0];
            });
  // The lines are appended after whatever lines r already holds.
  r.righe.insert(r.righe.end(), trovate.begin(), trovate.end());
}

void oggetto_indicatori_v_max::descrivi(const scenario_compilato& s,
                                        const std::vector<stazione_scenario>&,
                                        std::vector<oggetto_descritto>& r) {
  // Every cell of the compiled scenario is scanned, not just the range up to ultima.
  const int32_t n = static_cast<int32_t>(s.celle.size());
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = s.celle[static_cast<size_t>(i)];
    if (c.tipo != tipo_indicatori_v_max) continue;
    const std::string dove = metri_testo(posizione_cella_dopo(i));
    // The summary shows the three packed speed fields, and the detail labels each field with its
    // packing formula.
    r.push_back(descritto_in_cella(
        "indicatori", "cartelli", i, "maximum-speed indicator boards at " + dove,
        std::to_string(c.valore_1) + " " + std::to_string(c.valore_2) + " " +
            std::to_string(c.valore_3),
        {{"",
          {{"line position", dove},
           {"cell", cella_e_metri(i)},
           campo_descritto("valore_1 (vas × 20 + vad / 5)", c.valore_1),
           campo_descritto("valore_2 (vbs × 20 + vbd / 5)", c.valore_2),
           campo_descritto("valore_3 (vcs × 20 + vcd / 5)", c.valore_3),
           campo_descritto("valore_4 (strisces × 10 + strisced)", c.valore_4)}}}));
  }
}
