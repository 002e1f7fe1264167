#include "model/modello.h"

#include <utility>

#include "model/arrotonda.h"

void tracciato_piano::crea(int32_t ultimo_metro) {
  ultimo_metro_ = ultimo_metro;
  const size_t n = 2 * (static_cast<size_t>(ultimo_metro) + 1);
  etichette_.assign(n, etichetta::vuoto);
  valori_.assign(n, 0.0);
}

void tracciato_piano::elimina() {
  ultimo_metro_ = -1;
  etichette_ = {};
  valori_ = {};
}

void tracciato_piano::metti_intero(int32_t metro, int coordinata, int16_t v) {
  const size_t i = indice(metro, coordinata);
  etichette_[i] = etichetta::intero;
  valori_[i] = v;
}

void tracciato_piano::metti_doppio(int32_t metro, int coordinata, double v) {
  const size_t i = indice(metro, coordinata);
  etichette_[i] = etichetta::doppio;
  valori_[i] = v;
}

void dimensiona(modello& m, int32_t lunghezza) {
  // The reader refuses lengths outside 0 to 1000000 before it gets here; the
  // clamp only keeps a careless caller from sizing a negative grid.
  if (lunghezza < 0) lunghezza = 0;
  m.lunghezza_estesa = lunghezza + 7000;
  m.ultima_cella = static_cast<int32_t>(piu_vicino(m.lunghezza_estesa / 50.0));
  m.celle.assign(static_cast<size_t>(m.ultima_cella) + 1, cella{});
  if (m.j != 0) {
    m.tracciato.crea(m.lunghezza_estesa);
  }
}

void azzera_tabella(modello& m) {
  for (voce& v : m.tabella) v = voce{};
}

void registra_guasto(modello& m, guasto g) {
  m.codice_errore = g.codice;
  if (g.posizione) m.posizione_errore = *g.posizione;
  m.guasti.push_back(std::move(g));
}

void azzera_guasti(modello& m) {
  m.codice_errore = 0;
  m.guasti.clear();
}

const guasto* ultimo_guasto(const modello& m) {
  return m.guasti.empty() ? nullptr : &m.guasti.back();
}
