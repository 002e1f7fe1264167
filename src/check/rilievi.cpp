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

size_t distanza_parole(std::string_view a, std::string_view b, size_t tetto) {
  const size_t n = a.size(), m = b.size();
  if ((n > m ? n - m : m - n) > tetto) return tetto + 1;
  // Three rows of the table are all the recurrence reads: the one above,
  // the one above it (for a swap) and the one being filled.
  thread_local std::vector<size_t> righe;
  righe.assign(3 * (m + 1), 0);
  size_t* prima = righe.data();        // row i - 2
  size_t* sopra = prima + (m + 1);     // row i - 1
  size_t* corrente = sopra + (m + 1);  // row i
  for (size_t j = 0; j <= m; ++j) sopra[j] = j;
  for (size_t i = 1; i <= n; ++i) {
    corrente[0] = i;
    for (size_t j = 1; j <= m; ++j) {
      const size_t costo = minuscola(a[i - 1]) == minuscola(b[j - 1]) ? 0 : 1;
      corrente[j] = std::min({sopra[j] + 1, corrente[j - 1] + 1, sopra[j - 1] + costo});
      if (i > 1 && j > 1 && minuscola(a[i - 1]) == minuscola(b[j - 2]) &&
          minuscola(a[i - 2]) == minuscola(b[j - 1])) {
        corrente[j] = std::min(corrente[j], prima[j - 2] + 1);
      }
    }
    // Every path to the end passes through this row (or the one before it,
    // by a swap): once both lie above the ceiling, so does the distance.
    if (*std::min_element(corrente, corrente + m + 1) > tetto &&
        *std::min_element(sopra, sopra + m + 1) > tetto) {
      return tetto + 1;
    }
    std::swap(prima, sopra);
    std::swap(sopra, corrente);
  }
  return std::min(sopra[m], tetto + 1);
}
