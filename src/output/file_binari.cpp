#include "output/file_binari.h"

#include "model/campi.h"
#include "output/codifica.h"

std::string codifica_tracciato(const modello& m) {
  const tracciato_piano& t = m.tracciato;
  codifica c;
  c.riserva(2 * (static_cast<size_t>(t.ultimo_metro()) + 1) * 10);
  for (int coordinata = 0; coordinata < 2; ++coordinata) {
    for (int32_t metro = 0; metro <= t.ultimo_metro(); ++metro) {
      const etichetta e = t.etichetta_di(metro, coordinata);
      c.metti_integer(static_cast<int16_t>(e));
      if (e == etichetta::intero) {
        c.metti_integer(static_cast<int16_t>(t.valore(metro, coordinata)));
      } else if (e == etichetta::doppio) {
        c.metti_double(t.valore(metro, coordinata));
      }
    }
  }
  return c.prendi();
}

std::string codifica_tabella(const modello& m) {
  codifica c;
  for (const voce& v : m.tabella) {
    for (const campo_voce& f : campi_voce) c.metti_campo(v, f.campo);
  }
  return c.prendi();
}

std::string codifica_celle(const modello& m) {
  codifica c;
  c.riserva(m.celle.size() * byte_cella);
  for (const cella& x : m.celle) {
    for (const campo_cella& f : campi_cella) c.metti_campo(x, f.campo);
  }
  return c.prendi();
}
