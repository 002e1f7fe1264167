/*
 * Turns the binary files' records, cells, plan and service in time into nlohmann::json objects,
 * each tagged with a "kind" where it stands alone. Fields are not named one by one: the field
 * lists campi_voce and campi_cella give each member pointer and its name, and campo_in_json reads
 * the member through the pointer. Cells are split the way the text dump splits them. The full
 * cells carry their own fields, and the step fields go to stretches of equal values from
 * tratti_uguali.
 */
#include "dump/mostra_json.h"

#include <type_traits>

#include "drawings/oggetti_scenario.h"
#include "dump/mostra_testo.h"
#include "dump/riassunto_celle.h"
#include "model/campi.h"
#include "orario/orario.h"
#include "sources/testo_utf8.h"

using nlohmann::json;

namespace {

// Each plan label maps to a JSON value: empty gives null, integer gives an int, double gives a
// double. A label outside the three also gives null.
json valore_piano(const tracciato_piano& t, int32_t metro, int coordinata) {
  switch (t.etichetta_di(metro, coordinata)) {
    case etichetta::vuoto:
      return nullptr;
    case etichetta::intero:
      return static_cast<int>(t.valore(metro, coordinata));
    case etichetta::doppio:
      return t.valore(metro, coordinata);
  }
  return nullptr;
}

// One field of the record under its name, a text in UTF-8.
template <class R>
void campo_in_json(json& j, const R& r, const membro<R>& m, const char* nome) {
  std::visit(
      [&](auto p) {
        // if constexpr chooses per member type at compile time. Only std::string members go
        // through da_cp1252, and every other type is assigned to the JSON as it is.
        if constexpr (std::is_same_v<decltype(p), std::string R::*>) {
          j[nome] = da_cp1252(r.*p);
        } else {
          j[nome] = r.*p;
        }
      },
      m);
}

}  // namespace

json json_tabella(const tabella_voci& tabella) {
  json voci = json::array();
  // Every record from 0 to numero_voci-1 is listed, empty ones included, each with its index and
  // its role.
  for (int k = 0; k < numero_voci; ++k) {
    const voce& v = tabella[k];
    json j = {{"index", k}, {"role", ruolo_voce(k, v)}};
    for (const campo_voce& c : campi_voce) campo_in_json(j, v, c.campo, c.nome);
    voci.push_back(std::move(j));
  }
  return {{"kind", "table"}, {"records", voci}};
}

json json_celle(const std::vector<cella>& celle) {
  json piene = json::array();
  for (size_t i = 0; i < celle.size(); ++i) {
    const cella& c = celle[i];
    // Empty cells are skipped, but "count" below still gives the total, so an index can be matched
    // to its metre: cell i stands at metri_cella*i.
    if (!cella_piena(c)) continue;
    json j = {{"index", i}, {"metre", metri_cella * i}, {"type", nome_tipo_cella(c.tipo)}};
    for (const campo_cella& f : campi_cella) {
      // Step fields are left out here because they appear once per stretch under "steps".
      if (!f.gradino) campo_in_json(j, c, f.campo, f.nome);
    }
    const std::vector<valore_testo> valori = spacchetta(c);
    // "text_values" appears only on a cell that packs any.
    if (!valori.empty()) {
      json testo = json::object();
      for (const valore_testo& v : valori) testo[v.nome] = v.valore;
      j["text_values"] = std::move(testo);
    }
    piene.push_back(std::move(j));
  }
  json tratti = json::array();
  for (const tratto_uguale& t : tratti_uguali(celle)) {
    json j = {{"first_cell", t.prima}, {"last_cell", t.ultima}};
    for (const campo_cella& f : campi_cella) {
      if (f.gradino) campo_in_json(j, t.gradini, f.campo, f.nome);
    }
    tratti.push_back(std::move(j));
  }
  return {{"kind", "cells"}, {"count", celle.size()}, {"cells", piene}, {"steps", tratti}};
}

json json_tracciato(const tracciato_piano& t) {
  json campioni = json::array();
  // Samples start at metre 0 and go every passo_campioni metres up to ultimo_metro. With a step of
  // 100 and a last metre of 250, the samples are 0, 100 and 200, so the last metre is sampled only
  // when it falls on a step.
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

json json_orario(const tabella_voci& tabella, const std::vector<cella>* celle) {
  // Without cells, orario_servizio is given this static empty vector, so it always gets a vector
  // to read.
  static const std::vector<cella> nessuna;
  const servizio_orario s = orario_servizio(tabella, celle != nullptr ? *celle : nessuna);
  json stazioni = json::array();
  for (const fermata_orario& f : s.fermate) {
    json j = {{"record", f.voce}, {"name", f.nome}, {"metre", f.metro}};
    // A station with no scheduled time, or with no running time, gets null in that key.
    j["time"] = f.orario ? json(orario_testo(*f.orario)) : json(nullptr);
    j["seconds"] = f.orario_corsa ? json(*f.orario_corsa) : json(nullptr);
    stazioni.push_back(std::move(j));
  }
  json tratte = json::array();
  for (const tratta_orario& t : s.tratte) {
    // t.da and t.a index into s.fermate; the JSON gives those stations' record numbers.
    json j = {{"from", s.fermate[t.da].voce},
              {"to", s.fermate[t.a].voce},
              {"metres", static_cast<int64_t>(t.distanza)},
              {"scheduled_seconds", t.previsto},
              {"passes_midnight", t.mezzanotte}};
    // A least time and its costliest part exist only when cells were given and the stretch has
    // length. Otherwise both keys are null, so every stretch has the same keys.
    if (celle != nullptr && t.distanza > 0) {
      const tratto_costoso& c = t.minimo.costoso;
      j["least_seconds"] = t.minimo.secondi;
      j["costliest"] = {
          {"from_metre", c.da}, {"to_metre", c.a}, {"kmh", c.velocita}, {"seconds", c.secondi}};
    } else {
      j["least_seconds"] = nullptr;
      j["costliest"] = nullptr;
    }
    tratte.push_back(std::move(j));
  }
  return {{"stations", std::move(stazioni)}, {"stretches", std::move(tratte)}};
}
