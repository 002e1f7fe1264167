/*
 * Sums up a cell row for a reader. tratti_uguali folds consecutive cells into stretches while
 * stessi_gradini holds against each stretch's stored first cell. valori_in_ordine_di_riga unpacks
 * a cell's text values and reorders them by the field order of the first description row, line
 * text before train text, that names them all.
 */
#include "dump/riassunto_celle.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "compiler/descrizione_testi.h"

namespace {

// The values of the first row whose fields name every one of `valori`.
std::span<const descrizione_campo> riga_con(const std::vector<valore_testo>& valori) {
  const auto nomina = [&](std::span<const descrizione_campo> campi) {
    return std::all_of(valori.begin(), valori.end(), [&](const valore_testo& v) {
      return std::any_of(campi.begin(), campi.end(),
                         [&](const descrizione_campo& d) { return d.nome == v.nome; });
    });
  };
  for (const descrizione_testo* t : {&descrizione_linea, &descrizione_treno}) {
    for (const descrizione_sezione& s : t->sezioni) {
      for (const descrizione_riga& r : s.righe) {
        if (nomina(r.campi)) return r.campi;
      }
    }
  }
  // An empty span makes posto 0 for every value, so the stable sort below leaves the unpacked
  // order as it is.
  return {};
}

}  // namespace

std::vector<valore_testo> valori_in_ordine_di_riga(const cella& c) {
  std::vector<valore_testo> valori = spacchetta(c);
  if (valori.empty()) return valori;
  const std::span<const descrizione_campo> campi = riga_con(valori);
  const auto posto = [&](const valore_testo& v) {
    return std::distance(
        campi.begin(), std::find_if(campi.begin(), campi.end(),
                                    [&](const descrizione_campo& d) { return d.nome == v.nome; }));
  };
  // The sort is stable, so values that rank the same keep the order spacchetta gave.
  std::stable_sort(valori.begin(), valori.end(), [&](const valore_testo& a, const valore_testo& b) {
    return posto(a) < posto(b);
  });
  return valori;
}

std::vector<tratto_uguale> tratti_uguali(const std::vector<cella>& celle) {
  std::vector<tratto_uguale> r;
  for (size_t i = 0; i < celle.size(); ++i) {
    // Each cell is compared with the stretch's first cell, not with its neighbour. For example,
    // cells 0–2 equal and cell 3 different give {0,2} and {3,3}.
    if (!r.empty() && stessi_gradini(r.back().gradini, celle[i])) {
      r.back().ultima = static_cast<int32_t>(i);
      continue;
    }
    r.push_back({static_cast<int32_t>(i), static_cast<int32_t>(i), celle[i]});
  }
  return r;
}
