#include "compiler/memo_gradini.h"

#include <string>

#include "compiler/guasto_esecuzione.h"
#include "compiler/posa_celle.h"
#include "model/arrotonda.h"

namespace {

uint8_t quinto_velocita(int32_t velocita) {
  const int64_t v = piu_vicino(velocita / 5.0);
  if (v < 0 || v > 255) {
    throw guasto_esecuzione(
        0, "speed " + std::to_string(velocita) + " km/h: its fifth does not fit a Byte");
  }
  return static_cast<uint8_t>(v);
}

// Fills the cells from the cursor up to n - 1 with `valore` in `campo`;
// always the cursor's cell once when n is above 0. The fill stops once the
// cursor has reached `arresto`: the speed step never writes the last cell,
// the adhesion step writes it and stops at the end of the grid, so lines
// that do not rise cannot push either cursor out of the grid.
template <typename Valore>
void riempi_fino_a(modello& m, gradino& g, int64_t n, int64_t arresto, uint8_t cella::*campo,
                   Valore valore) {
  if (n <= 0) return;
  do {
    if (g.cursore >= arresto) return;
    m.celle[static_cast<size_t>(g.cursore)].*campo = valore();
    ++g.cursore;
  } while (g.cursore < n);
}

template <typename Valore>
void riempi_fino_alla_fine(modello& m, gradino& g, uint8_t cella::*campo, Valore valore) {
  do {
    if (!nella_griglia(m, g.cursore)) return;
    m.celle[static_cast<size_t>(g.cursore)].*campo = valore();
    ++g.cursore;
  } while (g.cursore < int64_t{m.ultima_cella} - 2);
}

}  // namespace

void gradino_velocita(modello& m, gradino& g, int32_t posizione, int32_t velocita) {
  riempi_fino_a(m, g, indice_cella(posizione, 0.0), m.ultima_cella, &cella::velocita,
                [&] { return quinto_velocita(g.in_vigore); });
  g.in_vigore = velocita;
}

void gradino_aderenza(modello& m, gradino& g, int32_t posizione, int32_t aderenza) {
  riempi_fino_a(m, g, indice_cella(posizione, 0.0), int64_t{m.ultima_cella} + 1, &cella::aderenza,
                [&] { return bassi_8(g.in_vigore); });
  g.in_vigore = aderenza;
}

void completa_velocita(modello& m, gradino& g) {
  riempi_fino_alla_fine(m, g, &cella::velocita, [&] { return quinto_velocita(g.in_vigore); });
}

void completa_aderenza(modello& m, gradino& g) {
  riempi_fino_alla_fine(m, g, &cella::aderenza, [&] { return bassi_8(g.in_vigore); });
}
