/*
 * Puts the three files field by field through an encoder. Each file is also sized beforehand by
 * the same layout, so a size and the bytes put agree.
 */
#include "output/file_binari.h"

#include <algorithm>

#include "model/campi.h"

void metti_tracciato(const modello& m, codifica& c) {
  for (int coordinata = 0; coordinata < 2; ++coordinata) {
    m.tracciato.percorri(coordinata, [&c](etichetta e, double v) {
      // The tag and its value: 10 bytes at most.
      c.metti_insieme(10, [e, v](char* p) {
        p = metti_integer(p, static_cast<int16_t>(e));
        if (e == etichetta::intero) return metti_integer(p, static_cast<int16_t>(v));
        if (e == etichetta::doppio) return metti_double(p, v);
        return p;
      });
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

uint64_t dimensione_tracciato(const modello& m) {
  // A 2-byte tag each, then 2 bytes for an Integer, 8 for a double.
  const piano_modello::conteggio n = m.tracciato.conta();
  // For example, 1 empty, 2 Integer and 3 double elements take 2 + 8 + 30 = 40 bytes.
  return 2 * n.vuoti + (2 + 2) * n.interi + (2 + 8) * n.doppi;
}

uint64_t dimensione_tabella(const modello& m) {
  uint64_t n = 0;
  // A name is counted at no more than 65535 bytes, as metti_string cuts it.
  for (const voce& v : m.tabella) n += byte_fissi_voce + std::min<size_t>(v.nome.size(), 0xFFFF);
  return n;
}

uint64_t dimensione_celle(const modello& m) {
  return m.celle.size() * byte_cella;
}

std::string in_memoria(void (*metti)(const modello&, codifica&), const modello& m) {
  destinazione_memoria d;
  codifica c(d);
  metti(m, c);
  // Without this last flush, the bytes still in the buffer would never reach the destination.
  c.svuota();
  return d.prendi();
}
