#include "compiler/memo_tracciato.h"

#include <algorithm>

#include "compiler/descrizione_testi.h"
#include "compiler/parole_chiave.h"
#include "model/codici_errore.h"

namespace {

// Lays metre x from the two before it, turned by k (0 on a straight).
void passo(tracciato_piano& t, int32_t x, double k) {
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

std::optional<guasto> memo_curva(modello& m, int32_t& cursore, int32_t inizio, int32_t lunghezza,
                                 std::string_view parola) {
  double k = 0;
  bool classe_trovata = false;
  for (const classe_curva& c : classi_curva) {
    if (parola.find(c.cifra) != std::string_view::npos) {
      k = c.svolta;
      classe_trovata = true;
      break;
    }
  }
  if (!classe_trovata) return guasto{.codice = errore_curva};
  if (contiene_senza_maiuscole(parola, "s")) k = -k;

  // Nothing is laid past the plan's last metre.
  const int64_t ultimo = m.tracciato.ultimo_metro();
  const int64_t fine_rettifilo = std::min<int64_t>(inizio, ultimo);
  const int64_t fine_curva = std::min<int64_t>(int64_t{inizio} + lunghezza, ultimo);
  for (const auto& [fino_a, svolta] : {std::pair{fine_rettifilo, 0.0}, std::pair{fine_curva, k}}) {
    while (cursore <= fino_a) {
      passo(m.tracciato, cursore, svolta);
      ++cursore;
      if (cursore > ultimo_metro_curve) return guasto{.codice = errore_curva};
    }
  }
  return std::nullopt;
}

void completa_tracciato(modello& m, int32_t& cursore) {
  while (cursore <= m.tracciato.ultimo_metro() - 2) {
    passo(m.tracciato, cursore, 0.0);
    ++cursore;
  }
}
