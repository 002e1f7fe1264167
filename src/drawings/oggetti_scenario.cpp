#include "drawings/oggetti_scenario.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

#include "compiler/posa_celle.h"
#include "drawings/legenda.h"
#include "model/campi.h"
#include "model/nomi_tipi.h"
#include "objects/rallentamento.h"
#include "objects/registro.h"
#include "sources/testo_utf8.h"

std::vector<stazione_scenario> stazioni_scenario(const scenario_compilato& s) {
  std::set<int> cartelli;
  for (const cella& c : s.celle) {
    if (c.tipo == tipo_cartello) cartelli.insert(c.valore_1);
  }
  std::vector<stazione_scenario> r;
  for (int k = 1; k <= voce_primo_cartello; ++k) {
    const voce& v = s.tabella[k];
    if (cartelli.count(k) != 0 || ruolo_voce(k, v) != std::string("station")) continue;
    stazione_scenario x{k, v.posizione, v.inizio, v.fine, da_cp1252(v.nome), std::nullopt};
    for (size_t i = 0; i < s.celle.size(); ++i) {
      if (s.celle[i].tipo == tipo_fermata && s.celle[i].valore_1 == k) {
        x.cella_fermata = static_cast<int32_t>(i);
      }
    }
    r.push_back(std::move(x));
  }
  return r;
}

double fine_asse(const scenario_compilato& s, const std::vector<stazione_scenario>& st) {
  double fine = s.tabella[voce_percorso].fine;
  for (size_t i = 0; i < s.celle.size(); ++i) {
    const uint8_t t = s.celle[i].tipo;
    if (t != tipo_vuoto && t != tipo_montagna) fine = std::max(fine, double{metri_cella} * (i + 1));
  }
  for (const stazione_scenario& x : st) fine = std::max(fine, static_cast<double>(x.fine));
  if (fine < 1000) fine = 1000;
  return std::ceil(fine / 1000) * 1000;
}

std::string orario_testo(int32_t secondi) {
  char s[32];
  std::snprintf(s, sizeof s, "%02d:%02d:%02d", secondi / 3600, secondi / 60 % 60, secondi % 60);
  return s;
}

std::string titolo_scenario(const std::string& nome, const std::string& treno,
                            const scenario_compilato& s) {
  char km[32];
  std::snprintf(km, sizeof km, "%.1f", s.tabella[voce_percorso].fine / 1000.0);
  return nome + ", train " + treno + ": route of " + km + " km";
}

namespace {

std::string metri(int64_t m) {
  return std::to_string(m) + " m";
}

using campi = std::vector<std::pair<std::string, std::string>>;

std::pair<std::string, std::string> campo(std::string nome, int64_t valore) {
  return {std::move(nome), std::to_string(valore)};
}

// The cell's fields as the file holds them.
gruppo_descritto gruppo_grezzo(const cella& c) {
  return {"stored in the cell",
          {campo("tipo", c.tipo), campo("valore_1", c.valore_1), campo("valore_2", c.valore_2),
           campo("valore_3", c.valore_3), campo("valore_4", c.valore_4), campo("tempo", c.tempo)}};
}

oggetto_descritto in_cella(std::string_view chiave, std::string_view corsia, int32_t i,
                           std::string titolo, std::string etichetta,
                           std::vector<gruppo_descritto> gruppi) {
  return {chiave,
          corsia,
          int64_t{metri_cella} * i,
          int64_t{metri_cella} * (i + 1),
          i,
          std::move(titolo),
          std::move(etichetta),
          std::move(gruppi)};
}

void stazioni(std::vector<oggetto_descritto>& r, const scenario_compilato& s,
              const std::vector<stazione_scenario>& st) {
  for (const stazione_scenario& x : st) {
    const voce& v = s.tabella[x.k];
    r.push_back({"area_stazione",
                 "stazioni",
                 x.inizio,
                 x.fine,
                 std::nullopt,
                 "station " + x.nome + " (record " + std::to_string(x.k) + ")",
                 x.nome,
                 {{"",
                   {{"position", metri(x.posizione)},
                    {"area", std::to_string(x.inizio) + " to " + metri(x.fine)},
                    {"stop cell", x.cella_fermata ? cella_e_metri(*x.cella_fermata) : "none"},
                    {"scheduled time", orario_testo(v.orario)},
                    campo("kind (tipo)", v.tipo)}},
                  {"record fields",
                   {campo("tps", v.tps), campo("d2_a", v.d2_a), campo("d3_a", v.d3_a),
                    campo("d1_b", v.d1_b), campo("d2_b", v.d2_b), campo("d3_b", v.d3_b),
                    campo("rap", v.rap), campo("ac", v.ac), campo("mar", v.mar),
                    campo("tab", v.tab), campo("orario", v.orario)}}}});
  }
}

void segnali(std::vector<oggetto_descritto>& r, const scenario_compilato& s) {
  const int32_t n = static_cast<int32_t>(s.celle.size());
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = s.celle[static_cast<size_t>(i)];
    if (c.tipo != tipo_segnale) continue;
    const valori_cella v(c);
    const int32_t p = posizione_cella_dopo(i);
    campi marche;
    for (int k = 1; k <= 4 && i - 2 * k >= 0; ++k) {
      const int32_t m = i - 2 * k;
      marche.push_back({"cell " + cella_e_metri(m),
                        "marca " + std::to_string(s.celle[static_cast<size_t>(m)].marca)});
    }
    const auto cifre = [](std::initializer_list<int32_t> l) {
      std::string t;
      for (int32_t x : l) t += (t.empty() ? "" : " ") + std::to_string(x);
      return t;
    };
    r.push_back(in_cella(
        "segnale", "segnali", i, "signal at " + metri(p),
        cifre({v["sx"], v["s1"], v["s2"], v["s3"], v["rapp"]}) + " | " +
            cifre({v["dx"], v["d1"], v["d2"], v["d3"]}),
        {{"", {{"line position", metri(p)}, {"cell", cella_e_metri(i)}}},
         {"left side",
          {campo("sx", v["sx"]), campo("s1", v["s1"]), campo("s2", v["s2"]), campo("s3", v["s3"]),
           campo("rapp", v["rapp"])}},
         {"right side",
          {campo("dx", v["dx"]), campo("d1", v["d1"]), campo("d2", v["d2"]), campo("d3", v["d3"])}},
         {"", {campo("tempo", v["tempo"])}},
         {"approach markers", std::move(marche)},
         gruppo_grezzo(c)}));
  }
}

void cartelli(std::vector<oggetto_descritto>& r, const scenario_compilato& s) {
  const int32_t n = static_cast<int32_t>(s.celle.size());
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = s.celle[static_cast<size_t>(i)];
    if (c.tipo != tipo_cartello) continue;
    const std::string dove = metri(posizione_cella_dopo(i));
    const int k = c.valore_1;
    const std::string testo =
        k >= 0 && k < numero_voci ? da_cp1252(s.tabella[static_cast<size_t>(k)].nome) : "";
    r.push_back(in_cella("cartello", "cartelli", i, "name board at " + dove + ": " + testo, testo,
                         {{"",
                           {{"text", testo},
                            campo("record", k),
                            {"line position", dove},
                            {"cell", cella_e_metri(i)}}}}));
  }
}

void indicatori(std::vector<oggetto_descritto>& r, const scenario_compilato& s) {
  const int32_t n = static_cast<int32_t>(s.celle.size());
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = s.celle[static_cast<size_t>(i)];
    if (c.tipo != tipo_indicatori_v_max) continue;
    const std::string dove = metri(posizione_cella_dopo(i));
    r.push_back(in_cella("indicatori", "cartelli", i, "maximum-speed indicator boards at " + dove,
                         std::to_string(c.valore_1) + " " + std::to_string(c.valore_2) + " " +
                             std::to_string(c.valore_3),
                         {{"",
                           {{"line position", dove},
                            {"cell", cella_e_metri(i)},
                            campo("valore_1 (vas × 20 + vad / 5)", c.valore_1),
                            campo("valore_2 (vbs × 20 + vbd / 5)", c.valore_2),
                            campo("valore_3 (vcs × 20 + vcd / 5)", c.valore_3),
                            campo("valore_4 (strisces × 10 + strisced)", c.valore_4)}}}));
  }
}

// The warning boards and pre-warning cells of slow-downs, among the boards.
void cartelli_rallentamento(std::vector<oggetto_descritto>& r, const scenario_compilato& s) {
  const int32_t n = static_cast<int32_t>(s.celle.size());
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = s.celle[static_cast<size_t>(i)];
    if (c.tipo == tipo_avviso_rallentamento) {
      const valori_cella v(c);
      r.push_back(in_cella(
          "avviso", "cartelli", i, "slow-down warning board in cell " + cella_e_metri(i),
          "v " + std::to_string(v["v"]),
          {{"", {{"cell", cella_e_metri(i)}, campo("speed v", v["v"]), campo("d_v", v["d_v"])}},
           gruppo_grezzo(c)}));
    } else if (c.tipo == tipo_preavviso_rallentamento) {
      r.push_back(in_cella(
          "preavviso", "cartelli", i,
          "slow-down pre-warning cell " + std::to_string(c.valore_1) + " of 4", "",
          {{"",
            {{"cell", cella_e_metri(i)}, campo("number (outwards from the board)", c.valore_1)}},
           gruppo_grezzo(c)}));
    }
  }
}

void rallentamenti(std::vector<oggetto_descritto>& r, const scenario_compilato& s) {
  std::set<int64_t> sotto_fermata;
  for (const rallentamento_in_celle& x :
       rallentamenti_in_celle(s.celle, sotto_fermata).rallentamenti) {
    const cella& c = s.celle[static_cast<size_t>(x.inizio)];
    const valori_cella v(x.valori);
    const int32_t inizio = posizione_cella_dopo(x.inizio);
    campi valori{{"start x", metri(inizio)}, {"start cell", cella_e_metri(x.inizio)}};
    if (x.fine) {
      valori.push_back({"length l", metri(posizione_cella_dopo(*x.fine) - inizio)});
      valori.push_back({"end cell", cella_e_metri(*x.fine)});
    } else {
      valori.push_back({"end cell", "none after the start"});
    }
    valori.push_back(campo("speed v", v["v"]));
    valori.push_back(campo("f_tt", v["f_tt"]));
    valori.push_back(campo("d_v", v["d_v"]));
    valori.push_back({"warning board", x.avviso ? "cell " + cella_e_metri(*x.avviso) : "none"});
    std::string preavvisi;
    for (int32_t p : x.preavvisi) {
      preavvisi += (preavvisi.empty() ? "cells " : ", ") + std::to_string(p);
    }
    valori.push_back({"pre-warning cells", preavvisi.empty() ? "none" : preavvisi});
    const int32_t ultima = x.fine.value_or(x.inizio);
    r.push_back({"rallentamento",
                 "rallentamenti",
                 int64_t{metri_cella} * x.inizio,
                 int64_t{metri_cella} * (ultima + 1),
                 std::nullopt,
                 "slow-down from " + metri(inizio) + ", speed " + std::to_string(v["v"]),
                 "v " + std::to_string(v["v"]),
                 {{"", std::move(valori)}, gruppo_grezzo(c)}});
  }
}

void codici(std::vector<oggetto_descritto>& r, const scenario_compilato& s) {
  const int32_t n = static_cast<int32_t>(s.celle.size());
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = s.celle[static_cast<size_t>(i)];
    const std::string dove = metri(posizione_cella(i));
    if (c.tipo == tipo_codice) {
      const int32_t valore = valori_cella(c)["valore"];
      r.push_back(in_cella(
          "codice", "codici", i, "code point at " + dove + ": " + std::to_string(valore),
          std::to_string(valore),
          {{"", {{"position", dove}, {"cell", cella_e_metri(i)}, campo("code value", valore)}}}));
    } else if (c.tipo == tipo_codice_nullo) {
      r.push_back(in_cella("codice_nullo", "codici", i,
                           "code point at " + dove + " without a code value", "no value",
                           {{"",
                             {{"position", dove},
                              {"cell", cella_e_metri(i)},
                              {"code value", "0 or below, not stored"}}},
                            gruppo_grezzo(c)}));
    }
  }
}

// The objects of kind g that stand along the route, described. A kind
// drawn otherwise says where.
void descritti_del_genere(genere_oggetto g, std::vector<oggetto_descritto>& r,
                          const scenario_compilato& s, const std::vector<stazione_scenario>& st) {
  switch (g) {
    case genere_oggetto::generale:     // the heading and the length of the axis
    case genere_oggetto::progressive:  // the axis keeps the route's own metres
    case genere_oggetto::pendenza:     // the profile's steps (gradini_profilo)
    case genere_oggetto::velocita:
    case genere_oggetto::aderenza:
    case genere_oggetto::curva:     // the map
    case genere_oggetto::montagna:  // scenery is the simulator's to show
      return;
    case genere_oggetto::stazione:
      stazioni(r, s, st);
      return;
    case genere_oggetto::segnale:
      segnali(r, s);
      return;
    case genere_oggetto::cartello:
      cartelli(r, s);
      return;
    case genere_oggetto::indicatori_v_max:
      indicatori(r, s);
      return;
    case genere_oggetto::rallentamento:
      rallentamenti(r, s);
      cartelli_rallentamento(r, s);
      return;
    case genere_oggetto::punto_codice:
      codici(r, s);
      return;
  }
}

}  // namespace

std::vector<oggetto_descritto> oggetti_descritti(const scenario_compilato& s,
                                                 const std::vector<stazione_scenario>& st) {
  std::vector<std::vector<oggetto_descritto>> per_genere;
  for (const descrizione_genere& d : registro_generi) {
    per_genere.emplace_back();
    descritti_del_genere(d.genere, per_genere.back(), s, st);
  }
  // Lane by lane; where several kinds share a lane, along the route.
  std::vector<oggetto_descritto> r;
  for (const corsia_profilo& c : corsie_profilo()) {
    const size_t prima = r.size();
    int generi = 0;
    for (std::vector<oggetto_descritto>& g : per_genere) {
      bool in_corsia = false;
      for (oggetto_descritto& o : g) {
        if (o.corsia != c.chiave) continue;
        r.push_back(std::move(o));
        in_corsia = true;
      }
      generi += in_corsia;
    }
    if (generi > 1) {
      std::stable_sort(
          r.begin() + static_cast<std::ptrdiff_t>(prima), r.end(),
          [](const oggetto_descritto& a, const oggetto_descritto& b) { return a.da < b.da; });
    }
  }
  return r;
}

std::string descrizione_in_righe(const oggetto_descritto& o) {
  std::string r = o.titolo;
  for (const gruppo_descritto& g : o.gruppi) {
    r += "\n";
    if (!g.titolo.empty()) r += g.titolo + ": ";
    for (size_t k = 0; k < g.campi.size(); ++k) {
      r += (k == 0 ? "" : ", ") + g.campi[k].first + " " + g.campi[k].second;
    }
  }
  return r;
}

namespace {

// A distance in km at the start of `t`, digits and at most one point.
std::optional<double> km_in_testa(std::string_view& t) {
  size_t n = 0;
  bool punto = false;
  while (n < t.size() &&
         (std::isdigit(static_cast<unsigned char>(t[n])) || (t[n] == '.' && !punto))) {
    punto = punto || t[n] == '.';
    ++n;
  }
  if (n == 0 || (n == 1 && punto) || n > 20) return std::nullopt;
  const double v = std::stod(std::string(t.substr(0, n)));
  t.remove_prefix(n);
  return v;
}

std::string km_al_metro(double metri) {
  char s[48];
  std::snprintf(s, sizeof s, "%.3f", std::round(metri) / 1000);
  std::string r = s;
  while (r.back() == '0') r.pop_back();
  if (r.back() == '.') r.pop_back();
  return r;
}

}  // namespace

std::optional<tratto_metri> leggi_tratto_km(std::string_view testo) {
  const std::optional<double> da = km_in_testa(testo);
  if (!da || testo.empty() || testo.front() != '-') return std::nullopt;
  testo.remove_prefix(1);
  const std::optional<double> a = km_in_testa(testo);
  if (!a || !testo.empty() || *a <= *da) return std::nullopt;
  return tratto_metri{*da * 1000, *a * 1000};
}

std::string testo_tratto(const tratto_metri& t) {
  return km_al_metro(t.da) + "-" + km_al_metro(t.a);
}
