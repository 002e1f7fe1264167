/*
 * Derives the objects that the drawings show from a compiled scenario's table and cell row.
 * stazioni_scenario keeps the table records whose role is "station", drops any record that a
 * name-board cell points to, and attaches the stop cell that names each one.
 * rallentamenti_scenario scans the cells for slow-down starts, then looks forward for the end and
 * back a fixed distance for the warning board and pre-warning cells. fine_asse and titolo_scenario
 * read the route record's length to size and title the drawing.
 */
#include "oggetti_scenario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "nomi_tipi.h"
#include "testo_utf8.h"

namespace {

// The warning board stands 1200 m, 24 cells, before the start; the four
// pre-warning cells just before it.
constexpr int32_t celle_avviso = 24;
constexpr int32_t celle_preavviso = 4;

}  // namespace

std::vector<stazione_scenario> stazioni_scenario(const scenario_compilato& s) {
  // The record numbers that name-board cells point to. Those records hold board texts even when
  // their numbers are not zero.
  std::set<int> cartelli;
  for (const cella& c : s.celle) {
    if (c.tipo == tipo_cartello) cartelli.insert(c.valore_1);
  }
  std::vector<stazione_scenario> r;
  for (int k = 1; k <= voce_primo_cartello; ++k) {
    const voce& v = s.tabella[k];
    if (cartelli.count(k) != 0 || ruolo_voce(k, v) != std::string("station")) continue;
    stazione_scenario x{k, v.posizione, v.inizio, v.fine, da_cp1252(v.nome), std::nullopt};
    // When several stop cells name the same record, the last one in the row is kept.
    for (size_t i = 0; i < s.celle.size(); ++i) {
      if (s.celle[i].tipo == tipo_fermata && s.celle[i].valore_1 == k) {
        x.cella_fermata = static_cast<int32_t>(i);
      }
    }
    r.push_back(std::move(x));
  }
  return r;
}

std::vector<rallentamento_scenario> rallentamenti_scenario(const std::vector<cella>& celle) {
  const int32_t n = static_cast<int32_t>(celle.size());
  // Returns 0 for indices outside the row, so looking back before cell 0 reads type 0 instead of
  // out of bounds.
  auto tipo = [&](int32_t i) { return i >= 0 && i < n ? celle[static_cast<size_t>(i)].tipo : 0; };
  std::vector<rallentamento_scenario> r;
  for (int32_t i = 0; i < n; ++i) {
    if (tipo(i) != tipo_inizio_rallentamento) continue;
    rallentamento_scenario x;
    x.inizio = i;
    // Takes the nearest end cell after the start. Two starts before one end share that end, and a
    // start with no later end leaves fine unset.
    for (int32_t e = i + 1; e < n; ++e) {
      if (tipo(e) == tipo_fine_rallentamento) {
        x.fine = e;
        break;
      }
    }
    // A start at cell 30 looks for its board at cell 6, and then for pre-warnings at cells 5, 4, 3
    // and 2.
    const int32_t a = i - celle_avviso;
    if (tipo(a) == tipo_avviso_rallentamento) {
      x.avviso = a;
      // Stops at the first cell that is not a pre-warning, so a gap ends the list even if more
      // pre-warning cells lie beyond it.
      for (int32_t k = 1; k <= celle_preavviso && tipo(a - k) == tipo_preavviso_rallentamento;
           ++k) {
        x.preavvisi.push_back(a - k);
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
    // An object in cell i pushes the axis to the end of that cell: cell 9 gives 500 m. Empty cells
    // and scenery markers do not push it.
    if (t != tipo_vuoto && t != tipo_montagna) fine = std::max(fine, 50.0 * (i + 1));
  }
  for (const stazione_scenario& x : st) fine = std::max(fine, static_cast<double>(x.fine));
  if (fine < 1000) fine = 1000;
  // Rounds up to a whole km, so 12340 m gives 13000.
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
  // The route length in metres is shown in km to one decimal: 217000 gives "217.0".
  std::snprintf(km, sizeof km, "%.1f", s.tabella[voce_percorso].fine / 1000.0);
  return nome + ", train " + treno + ": route of " + km + " km";
}
