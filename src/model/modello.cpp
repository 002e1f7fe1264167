#include "model/modello.h"

#include <utility>

#include "model/arrotonda.h"

void dimensiona(modello& m, int32_t lunghezza) {
  // The reader refuses lengths outside 0 to 1000000 before it gets here; the
  // clamp only keeps a careless caller from sizing a negative grid.
  if (lunghezza < 0) lunghezza = 0;
  m.lunghezza_estesa = lunghezza + metri_oltre_percorso;
  m.ultima_cella =
      static_cast<int32_t>(piu_vicino(static_cast<double>(m.lunghezza_estesa) / metri_cella));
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
