/*
 * Lays the plan metre by metre with one shared cursor. inizia_tracciato seeds metres 0 and 1,
 * memo_curva lays straight and then turned metres, and completa_tracciato finishes with straight
 * ones. Each metre is computed from the two before it, so the seed must come first.
 */
#include "compiler/tracciato.h"

#include <algorithm>

#include "compiler/parole_chiave.h"

namespace {

// Turn per metre of the radius classes 1 to 6.
constexpr double svolta_per_classe[] = {0.0001, 0.0002, 0.0004, 0.001, 0.002, 0.003};

// Lays metre x from the two before it, turned by k (0 on a straight).
void passo(tracciato_piano& t, int32_t x, double k) {
  // The previous step is repeated and turned by k. From (0,0) and (0,1) with k 0.001, metre 2
  // becomes (0.001, 2).
  const double dx = t.valore(x - 1, 0) - t.valore(x - 2, 0);
  const double dy = t.valore(x - 1, 1) - t.valore(x - 2, 1);
  t.metti_doppio(x, 0, t.valore(x - 1, 0) + dx + k * dy);
  t.metti_doppio(x, 1, t.valore(x - 1, 1) + dy - k * dx);
}

}  // namespace

void inizia_tracciato(modello& m) {
  m.tracciato.metti_intero(0, 0, 0);
  m.tracciato.metti_intero(0, 1, 0);
  m.tracciato.metti_intero(1, 0, 0);
  m.tracciato.metti_intero(1, 1, 1);
}

bool memo_curva(modello& m, int32_t& cursore, int32_t inizio, int32_t lunghezza,
                std::string_view parola) {
  double k = 0;
  bool classe_trovata = false;
  // The first of the digits 1 to 6 found picks the class, so a token holding both 2 and 5 takes
  // class 2.
  for (int c = 0; c < 6 && !classe_trovata; ++c) {
    const char cifra[] = {static_cast<char>('1' + c), '\0'};
    if (contiene(parola, cifra)) {
      k = svolta_per_classe[c];
      classe_trovata = true;
    }
  }
  if (!classe_trovata) {
    registra_errore(m, 103);
    return false;
  }
  if (contiene_senza_maiuscole(parola, "s")) k = -k;

  // Nothing is laid past the plan's last metre.
  const int64_t ultimo = m.tracciato.ultimo_metro();
  const int64_t fine_rettifilo = std::min<int64_t>(inizio, ultimo);
  const int64_t fine_curva = std::min<int64_t>(int64_t{inizio} + lunghezza, ultimo);
  for (const auto& [fino_a, svolta] : {std::pair{fine_rettifilo, 0.0}, std::pair{fine_curva, k}}) {
    // The cursor is tested only after each metre, so the metre that carries it past
    // ultimo_metro_curve is laid before code 103 is recorded.
    while (cursore <= fino_a) {
      passo(m.tracciato, cursore, svolta);
      ++cursore;
      if (cursore > ultimo_metro_curve) {
        registra_errore(m, 103);
        return false;
      }
    }
  }
  return true;
}

void completa_tracciato(modello& m, int32_t& cursore) {
  while (cursore <= m.tracciato.ultimo_metro() - 2) {
    passo(m.tracciato, cursore, 0.0);
    ++cursore;
  }
}
