/*
 * Builds the viewer page's JSON data block from a compiled scenario. dati_vista first works out
 * the stations and the axis end, then adds lanes, legend, step stretches, the encoded plan and the
 * timetable. Last, it puts each described object into the list of its lane. in_json turns an
 * object's words into JSON, and aggiungi_valori adds a station's record fields or a cell's
 * unpacked values. The plan passes through passi_piano and then base64, so a long per-metre series
 * travels as one short string.
 */
#include "page/dati_vista.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "drawings/legenda.h"
#include "drawings/oggetti_scenario.h"
#include "model/campi.h"
#include "orario/orario.h"

using nlohmann::json;

namespace {

// Each group becomes {"campi": [[name, value], ...]}, with "titolo" only when the group has one;
// "cella" is set only for an object lying in one cell, so the page must treat both keys as
// optional.
json in_json(const oggetto_descritto& o) {
  json gruppi = json::array();
  for (const gruppo_descritto& g : o.gruppi) {
    json campi = json::array();
    for (const auto& [nome, valore] : g.campi) campi.push_back({nome, valore});
    json j = {{"campi", std::move(campi)}};
    if (!g.titolo.empty()) j["titolo"] = g.titolo;
    gruppi.push_back(std::move(j));
  }
  json r = {{"chiave", o.chiave},
            {"da", o.da},
            {"a", o.a},
            {"titolo", o.titolo},
            {"etichetta", o.etichetta},
            {"gruppi", std::move(gruppi)}};
  if (o.cella) r["cella"] = *o.cella;
  return r;
}

// What the page needs of some objects beyond their words: a station's
// record and places, a signal's unpacked values, a code point's value.
void aggiungi_valori(json& j, const oggetto_descritto& o, const scenario_compilato& s,
                     const stazione_scenario* stazione) {
  // A station takes its values from its stazione_scenario and its record's time, then returns
  // early. It never gets "valori" or "valore", even when it names a cell.
  if (stazione != nullptr) {
    j["record"] = stazione->k;
    j["nome"] = stazione->nome;
    j["posizione"] = stazione->posizione;
    j["inizio"] = stazione->inizio;
    j["fine"] = stazione->fine;
    j["fermata"] = stazione->cella_fermata ? json(*stazione->cella_fermata) : json(nullptr);
    j["orario"] = s.tabella[stazione->k].orario;
    return;
  }
  // An object spanning several cells has no single cell to unpack, so it gets nothing more.
  if (!o.cella) return;
  const cella& c = s.celle[static_cast<size_t>(*o.cella)];
  if (c.tipo == tipo_segnale) {
    json valori = json::object();
    for (const valore_testo& v : spacchetta(c)) valori[v.nome] = v.valore;
    j["valori"] = std::move(valori);
  } else if (c.tipo == tipo_codice) {
    // A code point shows only the first unpacked value; at(0) throws std::out_of_range if
    // spacchetta returns none.
    j["valore"] = spacchetta(c).at(0).valore;
  } else if (c.tipo == tipo_codice_nullo) {
    j["valore"] = nullptr;
  }
}

// For each step kind, walks every cell and starts a stretch only where the raw value differs from
// the cell before; cell 0 always starts one. Raw values 0,0,5,5,0 give stretches at cells 0, 2 and
// 4. The change test uses the raw value, so equal stored values never split a stretch.
json gradini(const scenario_compilato& s) {
  json r = json::array();
  for (const gradino_profilo& g : gradini_profilo()) {
    json tratti = json::array();
    int precedente = 0;
    for (size_t i = 0; i < s.celle.size(); ++i) {
      const int v = g.grezzo(s.celle[i]);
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

std::string km_testo(double metri) {
  char t[32];
  // Three decimals keep metre precision: 1500 m gives "1.500 km".
  std::snprintf(t, sizeof t, "%.3f km", metri / 1000);
  return t;
}

// Stops without a running-clock time are left out of both lists. A stretch of zero or negative
// distance is skipped, because it has no run to draw and no least time to compare.
json orario_vista(const scenario_compilato& s) {
  const servizio_orario o = orario_servizio(s.tabella, s.celle);
  json fermate = json::array();
  for (const fermata_orario& f : o.fermate) {
    if (!f.orario_corsa) continue;
    fermate.push_back({{"nome", f.nome},
                       {"metro", f.metro},
                       {"secondi", *f.orario_corsa},
                       {"orario", orario_testo(*f.orario)}});
  }
  json tratte = json::array();
  for (const tratta_orario& t : o.tratte) {
    const fermata_orario& da = o.fermate[t.da];
    const fermata_orario& a = o.fermate[t.a];
    if (t.distanza <= 0) continue;
    json corsa = json::array();
    for (const punto_corsa& p : corsa_minima(o.velocita, da.metro, a.metro)) {
      // Run times are rounded to tenths of a second, so 12.34 s becomes 12.3.
      corsa.push_back({p.metro, std::round(p.secondi * 10) / 10});
    }
    const double margine = t.previsto - t.minimo.secondi;
    // "+" is prefixed only to a margin of zero or more.
    std::string testo_margine = (margine < 0 ? "" : "+") + durata_testo(margine);
    // The ratio is written only when the least time is positive, which avoids dividing by zero:
    // 150 s scheduled over 100 s least gives "(1.50 times the least time)".
    if (t.minimo.secondi > 0) {
      char r[64];
      std::snprintf(r, sizeof r, " (%.2f times the least time)", t.previsto / t.minimo.secondi);
      testo_margine += r;
    }
    if (margine < 0) testo_margine += ": no train can keep this time";
    const tratto_costoso& c = t.minimo.costoso;
    std::vector<std::pair<std::string, std::string>> campi{
        {"distance", km_testo(t.distanza)},
        {"scheduled", durata_testo(t.previsto) + " (" + orario_testo(*da.orario) + " to " +
                          orario_testo(*a.orario) + ")"},
        {"least time", durata_testo(t.minimo.secondi)},
        {"margin", testo_margine},
        {"costliest part", km_testo(c.a - c.da) + " at " + std::to_string(c.velocita) +
                               " km/h from " + metri_testo(static_cast<int64_t>(c.da)) + " (" +
                               durata_testo(c.secondi) + ")"}};
    // The midnight note is added only for a stretch whose later time falls on the next day.
    if (t.mezzanotte) campi.push_back({"passes midnight", "the later time is the next day's"});
    json gruppo = json::array();
    for (const auto& [nome, valore] : campi) gruppo.push_back({nome, valore});
    tratte.push_back({{"da", da.metro},
                      {"a", a.metro},
                      {"inizio", *da.orario_corsa},
                      {"corsa", std::move(corsa)},
                      {"impossibile", margine < 0},
                      {"titolo", da.nome + " to " + a.nome},
                      {"gruppi", json::array({{{"campi", std::move(gruppo)}}})}});
  }
  return {{"fermate", std::move(fermate)}, {"tratte", std::move(tratte)}};
}

// Standard base64: every 3 input bytes become 4 characters. A last group of 1 byte ends in "=="
// and one of 2 bytes ends in "=". The reserve is exact: 4 bytes give 8 characters.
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
    r.push_back(i + 1 < b.size() ? alfabeto[n >> 6 & 63] : '=');
    r.push_back(i + 2 < b.size() ? alfabeto[n & 63] : '=');
  }
  return r;
}

}  // namespace

// For each metre, writes coordinate 0 then coordinate 1, in centimetres. A value within 126 cm of
// the same coordinate's previous value is one signed byte. Any other value is -128 followed by 4
// little-endian bytes. -128 and -127 are markers, so a one-byte step must lie within ±126. An
// empty or non-finite value writes -127 and clears the previous value, so the next value is
// written whole. Example: 100 cm, then 150 cm gives a 5-byte whole value, then the single byte 50.
std::string passi_piano(const tracciato_piano& t, int32_t ultimo_metro) {
  constexpr int passo_massimo = 126;
  constexpr char intero = static_cast<char>(-128);
  constexpr char vuoto = static_cast<char>(-127);
  std::string r;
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
      if (precedente[c] && std::abs(cm - *precedente[c]) <= passo_massimo) {
        r.push_back(static_cast<char>(cm - *precedente[c]));
      } else {
        r.push_back(intero);
        const uint32_t u = static_cast<uint32_t>(static_cast<int32_t>(cm));
        for (int b = 0; b < 4; ++b) r.push_back(static_cast<char>(u >> (8 * b) & 0xFF));
      }
      precedente[c] = cm;
    }
  }
  return r;
}

// Puts together the whole block described in dati_vista.h. The plan is included only when the
// scenario has one, and it is cut at the smaller of its last metre and the axis end.
json dati_vista(const scenario_compilato& s, const std::string& titolo,
                const std::vector<std::string>& note) {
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
  if (s.tracciato && s.tracciato->presente()) {
    const auto ultimo = static_cast<int32_t>(std::min<double>(s.tracciato->ultimo_metro(), fine));
    piano = {{"ultimo_metro", ultimo}, {"cm", base64(passi_piano(*s.tracciato, ultimo))}};
  }
  json r = {{"titolo", titolo},
            {"note", note},
            {"lunghezza", s.tabella[voce_percorso].fine},
            {"fine_asse", fine},
            {"metri_cella", metri_cella},
            {"celle", s.celle.size()},
            {"corsie", std::move(corsie)},
            {"legenda", std::move(voci)},
            {"gradini", gradini(s)},
            {"piano", std::move(piano)},
            {"orario", orario_vista(s)}};
  // Every lane key is created as an empty array before any object is placed, so the page finds
  // each lane even when it has no objects.
  for (const corsia_profilo& c : corsie_profilo()) r[std::string(c.chiave)] = json::array();
  const std::vector<oggetto_descritto> oggetti = oggetti_descritti(s, st);
  for (size_t i = 0; i < oggetti.size(); ++i) {
    json j = in_json(oggetti[i]);
    // The first st.size() objects are taken to be the stations, in st's order, and each is given
    // its stazione_scenario; all later objects get nullptr.
    aggiungi_valori(j, oggetti[i], s, i < st.size() ? &st[i] : nullptr);
    r[std::string(oggetti[i].corsia)].push_back(std::move(j));
  }
  return r;
}
