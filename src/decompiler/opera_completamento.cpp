#include "decompiler/opera_completamento.h"

#include <algorithm>
#include <cstdint>

#include "compiler/completamento.h"

namespace {

// The value of the code points the pass places.
constexpr int16_t valore_del_completamento = 180;

bool codice_del_completamento(const cella& c) {
  return c.tipo == tipo_codice && c.valore_1 == valore_del_completamento;
}

std::vector<cella> dopo_il_completamento(const std::vector<cella>& celle) {
  modello m;
  m.ultima_cella = static_cast<int32_t>(celle.size()) - 1;
  m.celle = celle;
  completa_codici(m);
  return std::move(m.celle);
}

// Cells where the pass's result and the files differ in what the pass
// writes.
struct scarto {
  size_t quante = 0;
  size_t prima = 0;  // the first of them; the size of the grid when none
};

scarto confronta(const std::vector<cella>& a, const std::vector<cella>& b) {
  scarto s{0, a.size()};
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].tipo != b[i].tipo || a[i].valore_1 != b[i].valore_1) {
      if (s.quante++ == 0) s.prima = i;
    }
  }
  return s;
}

// How far from the first difference a code point of the text may stand that
// sent the pass elsewhere: as far as the pass looks from one cell it treats
// (20 cells before a warning board or a slow-down's start, 8 between the
// codes through one).
constexpr size_t raggio = 20;

}  // namespace

std::vector<cella> celle_prima_del_completamento(const std::vector<cella>& celle) {
  std::vector<cella> prima = celle;
  for (cella& c : prima) {
    if (codice_del_completamento(c)) {
      c.tipo = tipo_vuoto;
      c.valore_1 = 0;
    }
  }
  // Each round gives back to the text the one code point of value 180, near
  // the first place where the pass and the files part, that leaves the fewest
  // differences; the rounds end when none is left or none helps.
  scarto attuale = confronta(dopo_il_completamento(prima), celle);
  while (attuale.quante > 0) {
    const size_t da = attuale.prima > raggio ? attuale.prima - raggio : 0;
    const size_t a = std::min(attuale.prima + raggio, celle.size() - 1);
    size_t scelta = celle.size();
    scarto migliore = attuale;
    for (size_t i = da; i <= a; ++i) {
      if (!codice_del_completamento(celle[i]) || codice_del_completamento(prima[i])) continue;
      std::vector<cella> prova = prima;
      prova[i] = celle[i];
      const scarto s = confronta(dopo_il_completamento(prova), celle);
      if (s.prima > migliore.prima || (s.prima == migliore.prima && s.quante < migliore.quante)) {
        migliore = s;
        scelta = i;
      }
    }
    if (scelta == celle.size()) break;
    prima[scelta] = celle[scelta];
    attuale = migliore;
  }
  return prima;
}
