#include "compiler/progressive_ordina.h"

#include <array>
#include <cstdint>
#include <limits>

#include "compiler/guasto_esecuzione.h"

namespace {

struct terna {
  int32_t posizione = 0;
  int32_t valore = 0;
  int32_t flag = 0;
};

terna da_voce(const voce& v) {
  return {v.inizio, v.fine, v.posizione};
}

// Of two changes that follow the first, the one further along comes first;
// on equal positions the one read later among uno, due, tre (higher rank)
// comes first.
void ordina_coppia(const terna& a, int rango_a, const terna& b, int rango_b, terna& secondo,
                   terna& terzo) {
  const bool a_prima =
      a.posizione > b.posizione || (a.posizione == b.posizione && rango_a > rango_b);
  secondo = a_prima ? a : b;
  terzo = a_prima ? b : a;
}

}  // namespace

void progressive_ordina(modello& m) {
  const terna t = da_voce(m.tabella[voce_progressiva_tre]);
  const terna d = da_voce(m.tabella[voce_progressiva_due]);
  const terna u = da_voce(m.tabella[voce_progressiva_uno]);
  // Ranks for equal positions: uno before due before tre.
  constexpr int rango_t = 0, rango_d = 1, rango_u = 2;

  std::array<terna, 3> esito{};
  const int64_t somma = int64_t{t.posizione} + d.posizione + u.posizione;
  if (somma != 0) {
    if (t.posizione > d.posizione && t.posizione > u.posizione) {
      esito[0] = t;
      ordina_coppia(d, rango_d, u, rango_u, esito[1], esito[2]);
    } else if (d.posizione > t.posizione && d.posizione > u.posizione) {
      esito[0] = d;
      ordina_coppia(t, rango_t, u, rango_u, esito[1], esito[2]);
    } else if (u.posizione > t.posizione && u.posizione > d.posizione) {
      esito[0] = u;
      ordina_coppia(t, rango_t, d, rango_d, esito[1], esito[2]);
    }
  } else {
    // Every position 0: a later rule replaces an earlier one.
    if (t.valore > 0) esito = {t, d, u};
    if (d.valore > 0) esito = {d, t, u};
    if (u.valore > 0) esito = {u, d, t};
  }

  for (int k = 0; k < 3; ++k) {
    voce& v = m.tabella[voce_progressiva_tre + k];
    v.inizio = esito[k].posizione;
    v.fine = esito[k].valore;
    v.posizione = esito[k].flag;
    if (v.posizione == 1) {
      if (v.fine > std::numeric_limits<int32_t>::max() - 100) {
        throw guasto_esecuzione(0, "progressive value beyond 32 bits");
      }
      v.fine += 100;
    }
  }
}
