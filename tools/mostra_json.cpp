/*
 * Turns the three decoded kinds of file into JSON objects, each tagged by a "kind" key: the record
 * table, the cell row and the sampled plan. The content matches the text output of
 * mostra_testo.cpp because both use the same helpers: ruolo_voce names the records, cella_piena
 * and tratti_uguali select and group the cells, and passo_campioni sets the sampling step. Unlike
 * the text output, the table keeps every record, empty ones included, so a reader can index the
 * array by record number.
 */
#include "mostra_json.h"

#include "mostra_testo.h"
#include "nomi_tipi.h"
#include "riassunto_celle.h"
#include "testo_utf8.h"

using nlohmann::json;

namespace {

// Gives a JSON null for an empty slot and a whole number for an Integer label, with the value cast
// to int. A double is emitted as it is stored.
json valore_piano(const tracciato_piano& t, int32_t metro, int coordinata) {
  switch (t.etichetta_di(metro, coordinata)) {
    case etichetta::vuoto:
      return nullptr;
    case etichetta::intero:
      return static_cast<int>(t.valore(metro, coordinata));
    case etichetta::doppio:
      return t.valore(metro, coordinata);
  }
  // Reached only for a label outside the three enumerators, which is then shown like an empty
  // slot.
  return nullptr;
}

}  // namespace

json json_tabella(const tabella_voci& tabella) {
  json voci = json::array();
  // Walks all numero_voci records with no grouping of empty ones, so array position equals record
  // index.
  for (int k = 0; k < numero_voci; ++k) {
    const voce& v = tabella[k];
    voci.push_back({{"index", k},
                    {"role", ruolo_voce(k, v)},
                    {"tipo", v.tipo},
                    {"inizio", v.inizio},
                    {"fine", v.fine},
                    {"posizione", v.posizione},
                    {"tps", v.tps},
                    {"nome", da_cp1252(v.nome)},
                    {"d2_a", v.d2_a},
                    {"d3_a", v.d3_a},
                    {"d1_b", v.d1_b},
                    {"d2_b", v.d2_b},
                    {"d3_b", v.d3_b},
                    {"rap", v.rap},
                    {"ac", v.ac},
                    {"mar", v.mar},
                    {"tab", v.tab},
                    {"orario", v.orario}});
  }
  return {{"kind", "table"}, {"records", voci}};
}

json json_celle(const std::vector<cella>& celle) {
  json piene = json::array();
  for (size_t i = 0; i < celle.size(); ++i) {
    const cella& c = celle[i];
    // Empty cells are left out, but "index" keeps the cell's place in the row, so gaps stay
    // visible.
    if (!cella_piena(c)) continue;
    piene.push_back({{"index", i},
                     {"metre", 50 * i},
                     {"type", nome_tipo_cella(c.tipo)},
                     {"tipo", c.tipo},
                     {"valore_1", c.valore_1},
                     {"valore_2", c.valore_2},
                     {"valore_3", c.valore_3},
                     {"valore_4", c.valore_4},
                     {"tempo", c.tempo},
                     {"marca", c.marca}});
  }
  json tratti = json::array();
  for (const tratto_uguale& t : tratti_uguali(celle)) {
    tratti.push_back({{"first_cell", t.prima},
                      {"last_cell", t.ultima},
                      {"ambiente", t.ambiente},
                      {"velocita", t.velocita},
                      {"pendenza", t.pendenza},
                      {"aderenza", t.aderenza}});
  }
  // "count" is the length of the whole row, empty cells included, while "cells" lists only the
  // full ones.
  return {{"kind", "cells"}, {"count", celle.size()}, {"cells", piene}, {"steps", tratti}};
}

json json_tracciato(const tracciato_piano& t) {
  json campioni = json::array();
  // The samples are 0, step, 2×step and so on, up to the last metre. With a step of 100 and a last
  // metre of 250 they are 0, 100 and 200, so the last metre is sampled only when it is a multiple
  // of the step.
  for (int32_t m = 0; m <= t.ultimo_metro(); m += passo_campioni) {
    campioni.push_back({{"metre", m},
                        {"coordinate_0", valore_piano(t, m, 0)},
                        {"coordinate_1", valore_piano(t, m, 1)}});
  }
  return {{"kind", "plan"},
          {"last_metre", t.ultimo_metro()},
          {"sample_step", passo_campioni},
          {"samples", campioni}};
}
