/*
 * Builds the JSON behind a scenario's view from a compiled scenario. It holds the route length and
 * axis end, the lane and legend entries, and one array per kind of object: station areas, signals,
 * boards, slow-downs, code points and profile steps. When line geometry is present, the plan's
 * coordinates are packed by passi_piano and sent as base64. Each object carries a key, its cell or
 * metre span, a title, a short label, and groups of name/value pairs whose values are always
 * strings. Cells are 50 m long throughout.
 */
#include "dati_vista.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "legenda.h"
#include "model/valori_testo.h"
#include "nomi_tipi.h"
#include "oggetti_scenario.h"
#include "riassunto_celle.h"
#include "testo_utf8.h"

using nlohmann::json;

namespace {

// Cell indexes become metres by multiplying by this, after widening to 64 bits so large indexes
// cannot overflow.
constexpr int32_t metri_cella = 50;

std::string metri(int64_t m) {
  return std::to_string(m) + " m";
}

// "cell 52, 2600 to 2649 m"
std::string descrivi_cella(int32_t i) {
  // Example: i = 52 gives 2600 to 2649 m. The end is the last metre inside the cell, hence the
  // minus one.
  return "cell " + std::to_string(i) + ", " + std::to_string(int64_t{metri_cella} * i) + " to " +
         metri(int64_t{metri_cella} * i + metri_cella - 1);
}

json campo(const std::string& nome, const std::string& valore) {
  return json::array({nome, valore});
}
// Numbers are turned into text, so every field pair holds two strings.
json campo(const std::string& nome, int64_t valore) {
  return campo(nome, std::to_string(valore));
}

// A group without a title leaves out the titolo key rather than sending an empty string.
json gruppo(json campi, const std::string& titolo = "") {
  json g = {{"campi", std::move(campi)}};
  if (!titolo.empty()) g["titolo"] = titolo;
  return g;
}

json oggetto_in_cella(std::string_view chiave, int32_t i, const std::string& titolo,
                      const std::string& etichetta, json gruppi) {
  return {{"chiave", chiave},
          {"cella", i},
          {"titolo", titolo},
          {"etichetta", etichetta},
          {"gruppi", std::move(gruppi)}};
}

// The cell's fields as the file holds them.
json gruppo_grezzo(const cella& c) {
  return gruppo(json::array({campo("tipo", c.tipo), campo("valore_1", c.valore_1),
                             campo("valore_2", c.valore_2), campo("valore_3", c.valore_3),
                             campo("valore_4", c.valore_4), campo("tempo", c.tempo)}),
                "stored in the cell");
}

// The index is taken unchecked, converted from int32 to size_t. Callers here loop below
// s.celle.size() or skip negative indexes first.
const cella& cella_di(const scenario_compilato& s, int32_t i) {
  return s.celle[static_cast<size_t>(i)];
}

json stazioni(const scenario_compilato& s, const std::vector<stazione_scenario>& st) {
  json r = json::array();
  for (const stazione_scenario& x : st) {
    // x.k is the station's record number, used to fetch its record from the table.
    const voce& v = s.tabella[x.k];
    // In the area field the start has no unit and the end has one, e.g. "1200 to 1450 m".
    json campi = json::array(
        {campo("position", metri(x.posizione)),
         campo("area", std::to_string(x.inizio) + " to " + metri(x.fine)),
         campo("stop cell", x.cella_fermata ? descrivi_cella(*x.cella_fermata) : "none"),
         campo("scheduled time", orario_testo(v.orario)), campo("kind (tipo)", v.tipo)});
    json record = json::array({campo("tps", v.tps), campo("d2_a", v.d2_a), campo("d3_a", v.d3_a),
                               campo("d1_b", v.d1_b), campo("d2_b", v.d2_b), campo("d3_b", v.d3_b),
                               campo("rap", v.rap), campo("ac", v.ac), campo("mar", v.mar),
                               campo("tab", v.tab), campo("orario", v.orario)});
    // da and a repeat inizio and fine, so stations carry the same span keys as slow-downs. fermata
    // is null for a station without a stop cell.
    r.push_back({{"chiave", "area_stazione"},
                 {"record", x.k},
                 {"nome", x.nome},
                 {"posizione", x.posizione},
                 {"inizio", x.inizio},
                 {"fine", x.fine},
                 {"da", x.inizio},
                 {"a", x.fine},
                 {"fermata", x.cella_fermata ? json(*x.cella_fermata) : json(nullptr)},
                 {"orario", v.orario},
                 {"titolo", "station " + x.nome + " (record " + std::to_string(x.k) + ")"},
                 {"etichetta", x.nome},
                 {"gruppi", json::array({gruppo(std::move(campi)),
                                         gruppo(std::move(record), "record fields")})}});
  }
  return r;
}

json segnali(const scenario_compilato& s) {
  json r = json::array();
  // The count is held as int32 so that i - 2k below can go negative and be tested.
  const int32_t n = static_cast<int32_t>(s.celle.size());
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = cella_di(s, i);
    if (c.tipo != tipo_segnale) continue;
    const valori_segnale v = valori_di_segnale(c);
    // Signals and boards are placed at the metre after their cell (posizione_cella_dopo), while
    // code points use posizione_cella.
    const int32_t p = posizione_cella_dopo(i);
    json marche = json::array();
    // Markers are read from the cells two, four, six and eight before the signal. For a signal in
    // cell 5 only cells 3 and 1 exist, so two entries are listed.
    for (int k = 1; k <= 4; ++k) {
      const int32_t m = i - 2 * k;
      if (m < 0) continue;
      marche.push_back(campo(descrivi_cella(m), "marca " + std::to_string(cella_di(s, m).marca)));
    }
    // Joins numbers with single spaces: {3, 0, 12} gives "3 0 12".
    const auto cifre = [](std::initializer_list<int32_t> l) {
      std::string t;
      for (int32_t x : l) t += (t.empty() ? "" : " ") + std::to_string(x);
      return t;
    };
    // The label is the left-side values, a bar, then the right-side values, e.g. "1 2 3 4 5 | 6 7
    // 8 9".
    json o = oggetto_in_cella(
        "segnale", i, "signal at " + metri(p),
        cifre({v.sx, v.s1, v.s2, v.s3, v.rapp}) + " | " + cifre({v.dx, v.d1, v.d2, v.d3}),
        json::array({gruppo(json::array(
                         {campo("line position", metri(p)), campo("cell", descrivi_cella(i))})),
                     gruppo(json::array({campo("sx", v.sx), campo("s1", v.s1), campo("s2", v.s2),
                                         campo("s3", v.s3), campo("rapp", v.rapp)}),
                            "left side"),
                     gruppo(json::array({campo("dx", v.dx), campo("d1", v.d1), campo("d2", v.d2),
                                         campo("d3", v.d3)}),
                            "right side"),
                     gruppo(json::array({campo("tempo", v.tempo)})),
                     gruppo(std::move(marche), "approach markers"), gruppo_grezzo(c)}));
    // The same numbers again, as JSON numbers rather than the strings held in the groups.
    o["valori"] = {{"sx", v.sx}, {"s1", v.s1}, {"s2", v.s2}, {"s3", v.s3}, {"rapp", v.rapp},
                   {"dx", v.dx}, {"d1", v.d1}, {"d2", v.d2}, {"d3", v.d3}, {"tempo", v.tempo}};
    r.push_back(std::move(o));
  }
  return r;
}

// Name boards, maximum-speed indicator boards and the boards of slow-downs.
json cartelli(const scenario_compilato& s) {
  json r = json::array();
  const int32_t n = static_cast<int32_t>(s.celle.size());
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = cella_di(s, i);
    const std::string dove = metri(posizione_cella_dopo(i));
    switch (c.tipo) {
      case tipo_cartello: {
        const int k = c.valore_1;
        // valore_1 is the board's record number. A value outside 0 to numero_voci - 1 gives an
        // empty text instead of reading outside the table.
        const std::string testo =
            k >= 0 && k < numero_voci ? da_cp1252(s.tabella[static_cast<size_t>(k)].nome) : "";
        r.push_back(oggetto_in_cella(
            "cartello", i, "name board at " + dove + ": " + testo, testo,
            json::array({gruppo(
                json::array({campo("text", testo), campo("record", k), campo("line position", dove),
                             campo("cell", descrivi_cella(i))}))})));
        break;
      }
      // The values are shown as stored, with their packing named in the field labels. For example,
      // vas 3 and vad 50 pack as 3 × 20 + 50 / 5 = 70.
      case tipo_indicatori_v_max:
        r.push_back(oggetto_in_cella(
            "indicatori", i, "maximum-speed indicator boards at " + dove,
            std::to_string(c.valore_1) + " " + std::to_string(c.valore_2) + " " +
                std::to_string(c.valore_3),
            json::array({gruppo(
                json::array({campo("line position", dove), campo("cell", descrivi_cella(i)),
                             campo("valore_1 (vas × 20 + vad / 5)", c.valore_1),
                             campo("valore_2 (vbs × 20 + vbd / 5)", c.valore_2),
                             campo("valore_3 (vcs × 20 + vcd / 5)", c.valore_3),
                             campo("valore_4 (strisces × 10 + strisced)", c.valore_4)}))})));
        break;
      case tipo_avviso_rallentamento:
        r.push_back(oggetto_in_cella(
            "avviso", i, "slow-down warning board in " + descrivi_cella(i),
            "v " + std::to_string(c.valore_1),
            json::array(
                {gruppo(json::array({campo("cell", descrivi_cella(i)), campo("speed v", c.valore_1),
                                     campo("d_v", c.valore_2)})),
                 gruppo_grezzo(c)})));
        break;
      // valore_1 is the pre-warning cell's number, shown in the title out of 4.
      case tipo_preavviso_rallentamento:
        r.push_back(oggetto_in_cella(
            "preavviso", i, "slow-down pre-warning cell " + std::to_string(c.valore_1) + " of 4",
            "",
            json::array(
                {gruppo(json::array({campo("cell", descrivi_cella(i)),
                                     campo("number (outwards from the board)", c.valore_1)})),
                 gruppo_grezzo(c)})));
        break;
      default:
        break;
    }
  }
  return r;
}

json rallentamenti(const scenario_compilato& s) {
  json r = json::array();
  // rallentamenti_scenario gives each slow-down's start cell and, when found, its end cell,
  // warning board and pre-warning cells. Speed, f_tt and d_v are read from the start cell.
  for (const rallentamento_scenario& x : rallentamenti_scenario(s.celle)) {
    const cella& c = cella_di(s, x.inizio);
    const int32_t inizio = posizione_cella_dopo(x.inizio);
    json campi = json::array(
        {campo("start x", metri(inizio)), campo("start cell", descrivi_cella(x.inizio))});
    if (x.fine) {
      // The length is measured between the positions after the start cell and after the end cell.
      campi.push_back(campo("length l", metri(posizione_cella_dopo(*x.fine) - inizio)));
      campi.push_back(campo("end cell", descrivi_cella(*x.fine)));
    } else {
      // With no end cell, no length is given.
      campi.push_back(campo("end cell", "none after the start"));
    }
    campi.push_back(campo("speed v", c.valore_1));
    campi.push_back(campo("f_tt", c.valore_3));
    campi.push_back(campo("d_v", c.valore_2));
    campi.push_back(campo("warning board", x.avviso ? descrivi_cella(*x.avviso) : "none"));
    std::string preavvisi;
    for (int32_t p : x.preavvisi)
      preavvisi += (preavvisi.empty() ? "cells " : ", ") + std::to_string(p);
    campi.push_back(campo("pre-warning cells", preavvisi.empty() ? "none" : preavvisi));
    // The span covers the start cell through the end cell, or the start cell alone. Start 10 and
    // end 14 give da 500 and a 750.
    const int32_t ultima = x.fine.value_or(x.inizio);
    r.push_back(
        {{"chiave", "rallentamento"},
         {"da", int64_t{metri_cella} * x.inizio},
         {"a", int64_t{metri_cella} * (ultima + 1)},
         {"titolo", "slow-down from " + metri(inizio) + ", speed " + std::to_string(c.valore_1)},
         {"etichetta", "v " + std::to_string(c.valore_1)},
         {"gruppi", json::array({gruppo(std::move(campi)), gruppo_grezzo(c)})}});
  }
  return r;
}

json codici(const scenario_compilato& s) {
  json r = json::array();
  const int32_t n = static_cast<int32_t>(s.celle.size());
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = cella_di(s, i);
    // Code points are placed at posizione_cella, not at the metre after the cell.
    const std::string dove = metri(posizione_cella(i));
    if (c.tipo == tipo_codice) {
      json o = oggetto_in_cella(
          "codice", i, "code point at " + dove + ": " + std::to_string(c.valore_1),
          std::to_string(c.valore_1),
          json::array(
              {gruppo(json::array({campo("position", dove), campo("cell", descrivi_cella(i)),
                                   campo("code value", c.valore_1)}))}));
      o["valore"] = c.valore_1;
      r.push_back(std::move(o));
    } else if (c.tipo == tipo_codice_nullo) {
      json o = oggetto_in_cella(
          "codice_nullo", i, "code point at " + dove + " without a code value", "no value",
          json::array(
              {gruppo(json::array({campo("position", dove), campo("cell", descrivi_cella(i)),
                                   campo("code value", "0 or below, not stored")})),
               gruppo_grezzo(c)}));
      // A null-code cell keeps no value, so valore is null rather than a number.
      o["valore"] = nullptr;
      r.push_back(std::move(o));
    }
  }
  return r;
}

// For each profile quantity, keeps cell 0 and each cell where the raw value changes. Raw values 5,
// 5, 7, 7, 5 give steps at cells 0, 2 and 4. Each step holds the cell index, the real value and
// the raw value.
json gradini(const scenario_compilato& s) {
  json r = json::array();
  for (const gradino_profilo& g : gradini_profilo()) {
    json tratti = json::array();
    int precedente = 0;
    for (size_t i = 0; i < s.celle.size(); ++i) {
      const int v = g.grezzo(s.celle[i]);
      // precedente starts at 0, but the i > 0 test makes cell 0 always recorded, even when its
      // value is 0.
      if (i > 0 && v == precedente) continue;
      tratti.push_back({i, g.reale(s.celle[i]), v});
      precedente = v;
    }
    r.push_back({{"chiave", g.chiave},
                 {"titolo", voce_di_legenda(g.chiave).testo},
                 {"unita", g.unita},
                 {"campo", g.campo},
                 {"tratti", std::move(tratti)}});
  }
  return r;
}

// Standard base64 with '=' padding. Four bytes give 8 characters, the last two being '='.
std::string base64(const std::string& b) {
  static constexpr char alfabeto[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string r;
  r.reserve((b.size() + 2) / 3 * 4);
  for (size_t i = 0; i < b.size(); i += 3) {
    const uint32_t n =
        static_cast<uint32_t>(static_cast<uint8_t>(b[i])) << 16 |
        (i + 1 < b.size() ? static_cast<uint32_t>(static_cast<uint8_t>(b[i + 1])) << 8 : 0) |
        (i + 2 < b.size() ? static_cast<uint32_t>(static_cast<uint8_t>(b[i + 2])) : 0);
    r.push_back(alfabeto[n >> 18 & 63]);
    r.push_back(alfabeto[n >> 12 & 63]);
    // A missing second or third byte in the last group is shown as '='.
    r.push_back(i + 1 < b.size() ? alfabeto[n >> 6 & 63] : '=');
    r.push_back(i + 2 < b.size() ? alfabeto[n & 63] : '=');
  }
  return r;
}

}  // namespace

// Packs both coordinates of every metre from 0 to ultimo_metro, in centimetres, into one byte
// string, coordinate 0 then 1 for each metre. A gap or non-finite value is the byte -127 and
// breaks the chain. A value within 126 cm of the last one for the same coordinate is one signed
// difference byte. Anything else is -128 followed by four little-endian bytes. Example: 1000.00 m
// then 1000.50 m gives -128, the bytes of 100000, then 50.
std::string passi_piano(const tracciato_piano& t, int32_t ultimo_metro) {
  // Differences stop at 126 so that a difference byte can never equal either marker byte, -128 or
  // -127.
  constexpr int passo_massimo = 126;
  constexpr char intero = static_cast<char>(-128);
  constexpr char vuoto = static_cast<char>(-127);
  std::string r;
  // One previous value per coordinate. When it is empty, the next value is written whole.
  std::optional<int64_t> precedente[2];
  for (int32_t m = 0; m <= ultimo_metro; ++m) {
    for (int c = 0; c < 2; ++c) {
      const double v = t.valore(m, c) * 100;
      if (t.etichetta_di(m, c) == etichetta::vuoto || !std::isfinite(v)) {
        r.push_back(vuoto);
        precedente[c].reset();
        continue;
      }
      // Whole values are kept to 32 bits: 21000 km each way, beyond any plan.
      const int64_t cm =
          std::clamp<int64_t>(std::llround(std::clamp(v, -3e9, 3e9)), INT32_MIN, INT32_MAX);
      // A gap resets precedente, so the first value after a gap is always written whole.
      if (precedente[c] && std::abs(cm - *precedente[c]) <= passo_massimo) {
        r.push_back(static_cast<char>(cm - *precedente[c]));
      } else {
        r.push_back(intero);
        // The value is written as two's-complement bytes, lowest first.
        const uint32_t u = static_cast<uint32_t>(static_cast<int32_t>(cm));
        for (int b = 0; b < 4; ++b) r.push_back(static_cast<char>(u >> (8 * b) & 0xFF));
      }
      precedente[c] = cm;
    }
  }
  return r;
}

json dati_vista(const scenario_compilato& s, const std::string& titolo,
                const std::vector<std::string>& note) {
  // Stations are computed once and used both for the axis end and for the station list.
  const std::vector<stazione_scenario> st = stazioni_scenario(s);
  const double fine = fine_asse(s, st);
  json corsie = json::array();
  for (const corsia_profilo& c : corsie_profilo()) {
    corsie.push_back({{"chiave", c.chiave}, {"titolo", c.titolo}});
  }
  json voci = json::array();
  for (const voce_legenda& v : legenda()) {
    voci.push_back(
        {{"chiave", v.chiave}, {"colore", v.colore}, {"forma", v.forma}, {"testo", v.testo}});
  }
  json piano = nullptr;
  // piano stays null without geometry. Otherwise it stops at the earlier of the geometry's last
  // metre and the axis end, truncated to a whole metre.
  if (s.tracciato && s.tracciato->presente()) {
    const auto ultimo = static_cast<int32_t>(std::min<double>(s.tracciato->ultimo_metro(), fine));
    piano = {{"ultimo_metro", ultimo}, {"cm", base64(passi_piano(*s.tracciato, ultimo))}};
  }
  return {{"titolo", titolo},
          {"note", note},
          {"lunghezza", s.tabella[voce_percorso].fine},
          {"fine_asse", fine},
          {"metri_cella", metri_cella},
          {"celle", s.celle.size()},
          {"corsie", std::move(corsie)},
          {"legenda", std::move(voci)},
          {"stazioni", stazioni(s, st)},
          {"segnali", segnali(s)},
          {"cartelli", cartelli(s)},
          {"rallentamenti", rallentamenti(s)},
          {"codici", codici(s)},
          {"gradini", gradini(s)},
          {"piano", std::move(piano)}};
}
