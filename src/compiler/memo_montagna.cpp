/*
 * Records a scenery stretch in the stretch lists, then gives its cells the type.
 */
#include "compiler/memo_montagna.h"

#include <algorithm>

#include "compiler/posa_celle.h"

void memo_montagna(modello& m, int32_t& inizio, int32_t& fine, int32_t& tipo) {
  bool marcatori = false;
  // E.g. type 13 becomes 3 with markers, also in the caller's variable.
  if (tipo > soglia_marcatori) {
    tipo -= soglia_marcatori;
    marcatori = true;
  }

  const int32_t precedenti = std::clamp(m.numero_tratti, 0, massimo_tratti);
  const int32_t n = std::min(precedenti + 1, massimo_tratti);
  // Read before the slots are written: once the lists are full, n equals precedenti, and the write
  // would overwrite the previous end.
  const int32_t fine_precedente = m.tratti_fine[static_cast<size_t>(precedenti)];
  m.tratti_inizio[static_cast<size_t>(n)] = inizio;
  m.tratti_fine[static_cast<size_t>(n)] = fine;
  m.numero_tratti = n;
  // In 64 bits: a previous end of 1000 and a start of 1150 differ by 150, so type 3.
  if (precedenti > 0 && int64_t{inizio} - fine_precedente <= vicinanza_tipo_vicino)
    tipo = tipo_vicino;

  const int64_t prima = indice_cella(inizio, 0);
  const int64_t ultima = indice_cella(fine, -1);
  for (int64_t i = std::max<int64_t>(prima, 0); i <= std::min<int64_t>(ultima, m.ultima_cella);
       ++i) {
    cella& c = m.celle[static_cast<size_t>(i)];
    c.ambiente = bassi_8(tipo);
    // q counts from the stretch's first cell even when that lies before cell 0, so markers fall on
    // prima + 3, prima + 7 and so on.
    const int64_t q = i - prima + 1;
    if (marcatori && q % passo_marcatori == 0 && c.tipo == tipo_vuoto) c.tipo = tipo_montagna;
  }
}
