#include "compiler/memo_tracciato.h"

#include <algorithm>

#include "compiler/descrizione_testi.h"
#include "compiler/parole_chiave.h"
#include "model/codici_errore.h"

void inizia_tracciato(modello& m) {
  m.tracciato.inizia();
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
  // Each metre is laid before the cursor is checked: the metre that takes it
  // past ultimo_metro_curve is laid, and the fault stops the curve there.
  for (const auto& [fino_a, svolta] : {std::pair{fine_rettifilo, 0.0}, std::pair{fine_curva, k}}) {
    if (cursore > fino_a) continue;
    const auto ultimo_posato = static_cast<int32_t>(
        std::max<int64_t>(cursore, std::min<int64_t>(fino_a, ultimo_metro_curve)));
    m.tracciato.posa(cursore, ultimo_posato, svolta);
    cursore = ultimo_posato + 1;
    if (cursore > ultimo_metro_curve) return guasto{.codice = errore_curva};
  }
  return std::nullopt;
}

void completa_tracciato(modello& m, int32_t& cursore) {
  const int32_t ultimo = m.tracciato.ultimo_metro() - 2;
  if (cursore > ultimo) return;
  m.tracciato.posa(cursore, ultimo, 0.0);
  cursore = ultimo + 1;
}
