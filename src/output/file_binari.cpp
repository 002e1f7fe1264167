#include "output/file_binari.h"

#include "model/campi.h"

void metti_tracciato(const modello& m, codifica& c) {
  for (int coordinata = 0; coordinata < 2; ++coordinata) {
    m.tracciato.percorri(coordinata, [&c](etichetta e, double v) {
      c.metti_integer(static_cast<int16_t>(e));
      if (e == etichetta::intero) {
        c.metti_integer(static_cast<int16_t>(v));
      } else if (e == etichetta::doppio) {
        c.metti_double(v);
      }
    });
  }
}

void metti_tabella(const modello& m, codifica& c) {
  for (const voce& v : m.tabella) {
    for (const campo_voce& f : campi_voce) c.metti_campo(v, f.campo);
  }
}

void metti_celle(const modello& m, codifica& c) {
  for (const cella& x : m.celle) {
    for (const campo_cella& f : campi_cella) c.metti_campo(x, f.campo);
  }
}

std::string in_memoria(void (*metti)(const modello&, codifica&), const modello& m) {
  destinazione_memoria d;
  codifica c(d);
  metti(m, c);
  c.svuota();
  return d.prendi();
}
