#include "output/file_binari.h"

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
    c.metti_byte(v.tipo);
    c.metti_long(v.inizio);
    c.metti_long(v.fine);
    c.metti_long(v.posizione);
    c.metti_byte(v.tps);
    c.metti_string(v.nome);
    c.metti_integer(v.d2_a);
    c.metti_integer(v.d3_a);
    c.metti_integer(v.d1_b);
    c.metti_integer(v.d2_b);
    c.metti_integer(v.d3_b);
    c.metti_byte(v.rap);
    c.metti_byte(v.ac);
    c.metti_byte(v.mar);
    c.metti_byte(v.tab);
    c.metti_long(v.orario);
  }
  return c.prendi();
}

std::string codifica_celle(const modello& m) {
  codifica c;
  c.riserva(m.celle.size() * 15);
  for (const cella& x : m.celle) {
    c.metti_byte(x.tipo);
    c.metti_integer(x.valore_1);
    c.metti_integer(x.valore_2);
    c.metti_integer(x.valore_3);
    c.metti_integer(x.valore_4);
    c.metti_byte(x.tempo);
    c.metti_byte(x.marca);
    c.metti_byte(x.ambiente);
    c.metti_byte(x.velocita);
    c.metti_byte(x.pendenza);
    c.metti_byte(x.aderenza);
  }
  return c.prendi();
}
