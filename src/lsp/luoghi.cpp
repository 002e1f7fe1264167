/*
 * Reads places out of a laid-out text: the kilometre changes a line text declares, and a position
 * shown as a kilometre label with them. It also gives a row's position in metres, its cell, its
 * numeric values and the row as text. cambi_chilometrici gathers the changes in position order,
 * and chilometro applies the last one at or before a position.
 */
#include "lsp/luoghi.h"

#include <algorithm>
#include <cstdio>

#include "compiler/lettore_campi.h"
#include "compiler/posa_celle.h"
#include "objects/progressive.h"

std::vector<cambio_chilometrico> cambi_chilometrici(const testo_posto& linea) {
  std::vector<cambio_chilometrico> r;
  for (const riga_posta& x : linea.righe) {
    // Only the three progressive rows count; rows with fewer than two values are skipped.
    if (x.riga != &riga_progressiva_uno && x.riga != &riga_progressiva_due &&
        x.riga != &riga_progressiva_tre) {
      continue;
    }
    const std::vector<int64_t> v = valori_letti(x);
    if (v.size() < 2) continue;
    // A third value of 1 adds 100 to the offset. Example: values 500, 20, 1 give position 500 with
    // offset 120.
    r.push_back({v[0], v[1] + (v.size() > 2 && v[2] == 1 ? 100 : 0)});
  }
  // Stable, so changes at the same position keep their text order and the later one wins in
  // chilometro.
  std::stable_sort(r.begin(), r.end(),
                   [](const cambio_chilometrico& a, const cambio_chilometrico& b) {
                     return a.posizione < b.posizione;
                   });
  return r;
}

std::string chilometro(int64_t p, const std::vector<cambio_chilometrico>& cambi) {
  int64_t scarto = 0;
  for (const cambio_chilometrico& c : cambi) {
    // Example: changes {0: +0, 1000: +50} and p = 1200 give 1250, shown "km 1.250"; p = -250 gives
    // "km -0.250".
    if (c.posizione <= p) scarto = c.scarto;
  }
  const int64_t m = p + scarto;
  char t[48];
  std::snprintf(t, sizeof t, "km %s%lld.%03lld", m < 0 ? "-" : "",
                static_cast<long long>((m < 0 ? -m : m) / 1000),
                static_cast<long long>((m < 0 ? -m : m) % 1000));
  return t;
}

std::optional<int64_t> posizione_riga(const riga_posta& r) {
  if (r.riga->campi.empty() || r.valori.empty()) return std::nullopt;
  const descrizione_campo& c = r.riga->campi[0];
  // The first field must be a number in metres; for nessuna, griglia and piano it must also be the
  // position field itself.
  if (c.unita != "m" || c.letto == larghezza::testo) return std::nullopt;
  switch (r.riga->posa.regola) {
    case regola_cella::nessuna:
    case regola_cella::griglia:
    case regola_cella::piano:
      if (c.nome != campo_posizione.nome) return std::nullopt;
      break;
    case regola_cella::oggetto:
    case regola_cella::punto:
    case regola_cella::gradino:
    case regola_cella::tratto:
    case regola_cella::fine_area:
      break;
  }
  return interpreta_numero(r.valori[0].testo).valore;
}

std::optional<int64_t> cella_riga(const riga_posta& r) {
  const std::optional<int64_t> p = posizione_riga(r);
  if (!p) return std::nullopt;
  switch (r.riga->posa.regola) {
    case regola_cella::oggetto:
      // Objects take the cell with 1.0 and the point-like kinds with 0.0; the other rules have no
      // cell.
      return indice_cella(*p, 1.0);
    case regola_cella::punto:
    case regola_cella::gradino:
    case regola_cella::tratto:
      return indice_cella(*p, 0.0);
    case regola_cella::nessuna:
    case regola_cella::griglia:
    case regola_cella::fine_area:
    case regola_cella::piano:
      return std::nullopt;
  }
  return std::nullopt;
}

std::vector<int64_t> valori_letti(const riga_posta& r) {
  std::vector<int64_t> v;
  for (size_t i = 0; i < r.valori.size() && i < r.riga->campi.size(); ++i) {
    // Text fields count as 0, so the indexes stay aligned with the fields; values past the last
    // field are dropped.
    v.push_back(r.riga->campi[i].letto == larghezza::testo
                    ? 0
                    : interpreta_numero(r.valori[i].testo).valore);
  }
  return v;
}

std::string linea_della_riga(const riga_posta& r) {
  std::string t = r.parola.testo;
  // The keyword, then each value's text after ", ".
  for (const campo_posto& v : r.valori) t += ", " + v.testo;
  return t;
}
