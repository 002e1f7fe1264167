#include "check/rilievi.h"

#include <algorithm>
#include <string_view>

namespace {

char minuscola(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

const char* nome_gravita(gravita g) {
  switch (g) {
    case gravita::nota:
      return "note";
    case gravita::avviso:
      return "warning";
    case gravita::errore:
      return "error";
  }
  return "";
}

std::string riga_rilievo(const rilievo& r) {
  std::string riga = r.file + ":" + std::to_string(r.riga) + ":" + std::to_string(r.colonna) +
                     ": " + nome_gravita(r.g) + ": " + r.cosa;
  if (!r.effetto.empty()) riga += "; " + r.effetto;
  if (!r.rimedio.empty()) riga += "; " + r.rimedio;
  return riga;
}

void ordina_rilievi(std::vector<rilievo>& r, const std::vector<std::string>& ordine_file) {
  const auto posto = [&](const std::string& f) {
    return std::find(ordine_file.begin(), ordine_file.end(), f) - ordine_file.begin();
  };
  std::stable_sort(r.begin(), r.end(), [&](const rilievo& a, const rilievo& b) {
    const auto pa = posto(a.file), pb = posto(b.file);
    if (pa != pb) return pa < pb;
    if (a.riga != b.riga) return a.riga < b.riga;
    return a.colonna < b.colonna;
  });
}

size_t distanza_parole(std::string_view a, std::string_view b) {
  const size_t n = a.size(), m = b.size();
  std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
  for (size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      const size_t costo = minuscola(a[i - 1]) == minuscola(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + costo});
      if (i > 1 && j > 1 && minuscola(a[i - 1]) == minuscola(b[j - 2]) &&
          minuscola(a[i - 2]) == minuscola(b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}
