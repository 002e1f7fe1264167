#include "decompiler/opera_completamento.h"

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

}  // namespace

std::vector<cella> celle_prima_del_completamento(const std::vector<cella>& celle) {
  std::vector<cella> prima = celle;
  for (cella& c : prima) {
    if (codice_del_completamento(c)) {
      c.tipo = tipo_vuoto;
      c.valore_1 = 0;
    }
  }
  // Each round gives one code point back to the text; a code point given
  // back takes a cell, so the pass can only place fewer of its own, and the
  // rounds end.
  for (;;) {
    const std::vector<cella> dopo = dopo_il_completamento(prima);
    size_t mancante = celle.size();
    for (size_t i = 0; i < celle.size(); ++i) {
      if (codice_del_completamento(celle[i]) && !codice_del_completamento(dopo[i]) &&
          !codice_del_completamento(prima[i])) {
        mancante = i;
        break;
      }
    }
    if (mancante == celle.size()) return prima;
    prima[mancante].tipo = tipo_codice;
    prima[mancante].valore_1 = valore_del_completamento;
  }
}
