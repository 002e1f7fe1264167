#include "decompiler/curve_dal_piano.h"

#include <bit>
#include <cstdint>
#include <iterator>
#include <string>

#include "compiler/descrizione_testi.h"
#include "compiler/memo_tracciato.h"
#include "decompiler/rifiuto.h"

namespace {

// The turns a metre may have been laid with: straight first, then the classes
// to the right and to the left. Index 0 is the straight; index c the class c
// to the right, number of classes + c the class c to the left.
struct svolta {
  double k;
  int classe;  // 0 on a straight
  bool a_sinistra;
};

constexpr int numero_classi = static_cast<int>(std::size(classi_curva));
constexpr int numero_svolte = 1 + 2 * numero_classi;

svolta svolta_numero(int n) {
  if (n == 0) return {0.0, 0, false};
  if (n <= numero_classi) return {classi_curva[n - 1].svolta, n, false};
  return {-classi_curva[n - numero_classi - 1].svolta, n - numero_classi, true};
}

bool stessi_bit(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

[[noreturn]] void rifiuta(int32_t metro, const std::string& cosa) {
  throw rifiuto_file(file_scenario::tracciato, "metre " + std::to_string(metro) + ": " + cosa);
}

// The turn metre x was laid with, the same arithmetic as the compiler's step:
// the step of the metre before, turned by k.
int svolta_del_metro(const tracciato_piano& t, int32_t x) {
  const double dx = t.valore(x - 1, 0) - t.valore(x - 2, 0);
  const double dy = t.valore(x - 1, 1) - t.valore(x - 2, 1);
  for (int n = 0; n < numero_svolte; ++n) {
    const double k = svolta_numero(n).k;
    if (stessi_bit(t.valore(x, 0), t.valore(x - 1, 0) + dx + k * dy) &&
        stessi_bit(t.valore(x, 1), t.valore(x - 1, 1) + dy - k * dx)) {
      return n;
    }
  }
  rifiuta(x, "the step from the metre before turns by no curve class (nor is it straight)");
}

}  // namespace

std::vector<curva_ricostruita> curve_dal_piano(const tracciato_piano& t) {
  const int32_t e = t.ultimo_metro();
  // Metres 0 and 1 are the Integers the decoder already checked; every later
  // metre was laid (a double in both coordinates) up to the last one laid,
  // and nothing after it.
  int32_t ultimo = 1;
  for (int32_t x = 2; x <= e; ++x) {
    const etichetta a = t.etichetta_di(x, 0);
    const etichetta b = t.etichetta_di(x, 1);
    if (a != b) rifiuta(x, "one coordinate is laid and the other is not");
    if (a == etichetta::intero) rifiuta(x, "an Integer where only metres 0 and 1 hold one");
    if (a == etichetta::doppio) {
      if (ultimo != x - 1) {
        rifiuta(x, "laid after metre " + std::to_string(x - 1) + ", which is empty");
      }
      ultimo = x;
    }
  }
  if (ultimo < e - 2) {
    rifiuta(ultimo + 1, "empty, but the plan is laid up to metre " + std::to_string(e - 2) +
                            " at least (the route length plus 7000, less 2)");
  }

  std::vector<curva_ricostruita> curve;
  int precedente = 0;
  for (int32_t x = 2; x <= ultimo; ++x) {
    const int n = svolta_del_metro(t, x);
    if (n != 0 && x > ultimo_metro_curve - 1) {
      rifiuta(x, "turned by a curve, but no curve line lays metres past " +
                     std::to_string(ultimo_metro_curve - 1));
    }
    if (n != 0 && n == precedente) {
      ++curve.back().lunghezza;
    } else if (n != 0) {
      const svolta s = svolta_numero(n);
      curve.push_back({x - 1, 1, s.classe, s.a_sinistra});
    }
    precedente = n;
  }
  // Metres past e - 2 are laid only by a curve that runs up to them.
  if (ultimo > e - 2 && (curve.empty() || curve.back().inizio + curve.back().lunghezza != ultimo)) {
    rifiuta(e - 1, "laid straight, but only a curve lays the last two metres");
  }
  return curve;
}
