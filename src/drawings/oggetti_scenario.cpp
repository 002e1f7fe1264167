/*
 * Gathers what the drawings show from a compiled scenario's record table and cell array: stations,
 * the axis length, heading texts and the objects each kind's registered module describes.
 * oggetti_descritti runs every module in registro_generi, then regroups their objects into the
 * lane order of corsie_profilo. The small text helpers give the modules one format for metres,
 * fields and cell positions. The stretch functions read and print a "from-to" range in km.
 */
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
    // A record that some name-board cell points at through valore_1 holds board text, so it is
    // skipped even when ruolo_voce calls it a station.
    if (cartelli.count(k) != 0 || ruolo_voce(k, v) != std::string("station")) continue;
    stazione_scenario x{k, v.posizione, v.inizio, v.fine, da_cp1252(v.nome), std::nullopt};
    // Every cell is scanned; if several stop cells name the same record, the last one is kept.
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
    // Cell i covers metres metri_cella*i up to metri_cella*(i+1), so any cell other than empty or
    // mountain pushes the axis to its far end.
    if (t != tipo_vuoto && t != tipo_montagna) fine = std::max(fine, double{metri_cella} * (i + 1));
  }
  for (const stazione_scenario& x : st) fine = std::max(fine, static_cast<double>(x.fine));
  if (fine < 1000) fine = 1000;
  // Rounds up to whole km: an end at 2345 m gives 3000.
  return std::ceil(fine / 1000) * 1000;
}

std::string orario_testo(int32_t secondi) {
  char s[32];
  // Hours are not wrapped: 90000 seconds gives "25:00:00".
  std::snprintf(s, sizeof s, "%02d:%02d:%02d", secondi / 3600, secondi / 60 % 60, secondi % 60);
  return s;
}

std::string titolo_scenario(const std::string& nome, const std::string& treno,
                            const scenario_compilato& s) {
  char km[32];
  std::snprintf(km, sizeof km, "%.1f", s.tabella[voce_percorso].fine / 1000.0);
  return nome + ", train " + treno + ": route of " + km + " km";
}

std::string metri_testo(int64_t m) {
  return std::to_string(m) + " m";
}

std::pair<std::string, std::string> campo_descritto(std::string nome, int64_t valore) {
  return {std::move(nome), std::to_string(valore)};
}

gruppo_descritto gruppo_grezzo(const cella& c) {
  return {"stored in the cell",
          {campo_descritto("tipo", c.tipo), campo_descritto("valore_1", c.valore_1),
           campo_descritto("valore_2", c.valore_2), campo_descritto("valore_3", c.valore_3),
           campo_descritto("valore_4", c.valore_4), campo_descritto("tempo", c.tempo)}};
}

oggetto_descritto descritto_in_cella(std::string_view chiave, std::string_view corsia, int32_t i,
                                     std::string titolo, std::string etichetta,
                                     std::vector<gruppo_descritto> gruppi) {
  // The object spans cell i exactly, end excluded, and records i as its cell.
  return {chiave,
          corsia,
          int64_t{metri_cella} * i,
          int64_t{metri_cella} * (i + 1),
          i,
          std::move(titolo),
          std::move(etichetta),
          std::move(gruppi)};
}

std::vector<oggetto_descritto> oggetti_descritti(const scenario_compilato& s,
                                                 const std::vector<stazione_scenario>& st) {
  // One vector per registered kind, in registry order, filled by that kind's describe function.
  std::vector<std::vector<oggetto_descritto>> per_genere;
  for (const descrizione_genere& d : registro_generi) {
    per_genere.emplace_back();
    d.descrivi(s, st, per_genere.back());
  }
  // Lane by lane; where several kinds share a lane, along the route.
  std::vector<oggetto_descritto> r;
  for (const corsia_profilo& c : corsie_profilo()) {
    const size_t prima = r.size();
    int generi = 0;
    for (std::vector<oggetto_descritto>& g : per_genere) {
      bool in_corsia = false;
      for (oggetto_descritto& o : g) {
        // Objects are moved out as they are placed; one whose lane is in no entry of
        // corsie_profilo is never placed.
        if (o.corsia != c.chiave) continue;
        r.push_back(std::move(o));
        in_corsia = true;
      }
      generi += in_corsia;
    }
    // Kinds are appended one after another, so only a lane fed by more than one kind needs sorting
    // by start; the sort is stable, keeping registry order for equal starts.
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
  // A lone point or an empty or overlong run is refused before stod sees it.
  if (n == 0 || (n == 1 && punto) || n > 20) return std::nullopt;
  const double v = std::stod(std::string(t.substr(0, n)));
  t.remove_prefix(n);
  return v;
}

std::string km_al_metro(double metri) {
  char s[48];
  // Rounds to a whole metre, then drops trailing zeros and a bare point: 104200.4 m gives
  // "104.200", then "104.2"; 5000 m gives "5".
  std::snprintf(s, sizeof s, "%.3f", std::round(metri) / 1000);
  std::string r = s;
  while (r.back() == '0') r.pop_back();
  if (r.back() == '.') r.pop_back();
  return r;
}

}  // namespace

std::optional<tratto_metri> leggi_tratto_km(std::string_view testo) {
  const std::optional<double> da = km_in_testa(testo);
  // The '-' must follow the first number directly, so a leading sign or space gives nothing.
  if (!da || testo.empty() || testo.front() != '-') return std::nullopt;
  testo.remove_prefix(1);
  const std::optional<double> a = km_in_testa(testo);
  // The second number must end the text and exceed the first: "5-5", "5-3" and "5-7x" give
  // nothing.
  if (!a || !testo.empty() || *a <= *da) return std::nullopt;
  return tratto_metri{*da * 1000, *a * 1000};
}

std::string testo_tratto(const tratto_metri& t) {
  return km_al_metro(t.da) + "-" + km_al_metro(t.a);
}
