#include "decompiler/gradini_ricostruiti.h"

#include "compiler/posa_celle.h"

std::vector<punto_ricostruito> punti_gradino(const std::vector<cella>& celle,
                                             const regola_gradino& r) {
  std::vector<punto_ricostruito> punti;
  const int32_t u = static_cast<int32_t>(celle.size()) - 1;
  auto v = [&](int32_t i) { return celle[static_cast<size_t>(i)].*r.campo; };

  if (r.linea_a_zero_sempre || v(0) != r.iniziale) punti.push_back({0, r.valore(v(0))});
  // A line at cell i fills the cells before it with the value in force.
  for (int32_t i = 1; i <= u - 3; ++i) {
    if (v(i) != v(i - 1)) punti.push_back({posizione_cella(i), r.valore(v(i))});
  }
  // After the text the value in force reaches cell u - 3 only. Each further
  // line at the last position a line may name (cell u - 2) pushes the fill
  // one cell on: the first one's value lands in cell u - 2, the next in
  // u - 1, the last in u. A cell of these that holds 0 holds what an unfilled
  // cell holds, so only those up to the last non-zero one need lines.
  int32_t coda = 0;
  for (int32_t k = 0; k < 3; ++k) {
    if (v(u - 2 + k) != 0) coda = k + 1;
  }
  for (int32_t k = 0; k < coda; ++k)
    punti.push_back({posizione_cella(u - 2), r.valore(v(u - 2 + k))});
  return punti;
}
