#include "decompiler/montagne_ricostruite.h"

#include <cstdint>

namespace {

// Stretches starting this close after the end of the one before take type 3.
constexpr int32_t vicinanza_tipo_3 = 150;
constexpr uint8_t tipo_vicino = 3;
// A line's type above this asks for markers and stands for itself less it.
constexpr int32_t soglia_marcatori = 10;

struct pezzo {
  int32_t prima;
  int32_t ultima;
  bool marcatori;
};

bool marcatore(const cella& c) {
  return c.tipo == tipo_montagna;
}

// Splits the run [a, b] into stretches whose markers fall every fourth cell
// from each one's first. A phase cell that holds nothing, or a marker out of
// phase, shows that a new stretch began: it begins as late as it can while
// its own next marker falls in its phase.
std::vector<pezzo> pezzi_del_tratto(const std::vector<cella>& celle, int32_t a, int32_t b) {
  auto c = [&](int32_t i) -> const cella& { return celle[static_cast<size_t>(i)]; };
  auto prossimo_marcatore = [&](int32_t da) {
    while (da <= b && !marcatore(c(da))) ++da;
    return da;  // b + 1: none
  };
  std::vector<pezzo> pezzi;
  int32_t s = a;
  while (s <= b) {
    const int32_t t = prossimo_marcatore(s);
    if (t > b) {
      pezzi.push_back({s, b, false});
      break;
    }
    // A phase cell before t that holds nothing: the stretch of t begins later.
    bool prima_vuota = false;
    for (int32_t j = s + 3; j < t; j += 4) prima_vuota = prima_vuota || c(j).tipo == tipo_vuoto;
    if ((t - s) % 4 != 3 || prima_vuota) {
      if (t - 3 <= s) {  // no stretch can hold it: left for the check
        pezzi.push_back({s, b, true});
        break;
      }
      pezzi.push_back({s, t - 4, false});
      s = t - 3;
      continue;
    }
    // The first cell past t that this stretch cannot hold.
    int32_t j = t + 1;
    int32_t ultimo = t;  // its last marker before j
    for (; j <= b; ++j) {
      const bool fase = (j - s) % 4 == 3;
      if (fase && c(j).tipo == tipo_vuoto) break;
      if (!fase && marcatore(c(j))) break;
      if (marcatore(c(j))) ultimo = j;
    }
    if (j > b) {
      pezzi.push_back({s, b, true});
      break;
    }
    const int32_t seguente = marcatore(c(j)) ? j : prossimo_marcatore(j + 1);
    int32_t nuovo = j;
    if (seguente <= b) nuovo = j - ((j - (seguente - 3)) % 4 + 4) % 4;
    if (nuovo <= ultimo) {
      pezzi.push_back({s, b, true});
      break;
    }
    pezzi.push_back({s, nuovo - 1, true});
    s = nuovo;
  }
  return pezzi;
}

int32_t tipo_della_riga(uint8_t ambiente, bool marcatori) {
  if (marcatori) return ambiente + soglia_marcatori;
  // A type above 10 would ask for markers: the same low byte, below it.
  return ambiente <= soglia_marcatori ? ambiente : ambiente - 256;
}

// The metres of a stretch over cells prima to ultima: multiples of 50, or,
// when `largo`, the start as late and the end as early as the cells allow
// (the rounding takes halves to the even cell).
int32_t inizio_di(int32_t prima, bool largo) {
  if (!largo) return 50 * prima;
  return 50 * prima + 25 - (prima % 2 != 0 ? 1 : 0);
}
int32_t fine_di(int32_t ultima, bool largo) {
  if (!largo) return 50 * (ultima + 1);
  return 50 * ultima + 25 + (ultima % 2 != 0 ? 1 : 0);
}

}  // namespace

std::vector<tratto_ricostruito> tratti_montagna(const std::vector<cella>& celle) {
  std::vector<tratto_ricostruito> tratti;
  std::vector<int32_t> ultime_celle;  // the last cell of each stretch, for widening
  const int32_t n = static_cast<int32_t>(celle.size());
  int32_t i = 0;
  while (i < n) {
    const uint8_t v = celle[static_cast<size_t>(i)].ambiente;
    int32_t b = i;
    while (b + 1 < n && celle[static_cast<size_t>(b + 1)].ambiente == v) ++b;
    if (v != 0) {
      std::vector<pezzo> pezzi = pezzi_del_tratto(celle, i, b);
      // Stretches that touch give the later one type 3: a run of another type
      // is laid as one stretch, and what its markers say is left as it is.
      if (v != tipo_vicino && pezzi.size() > 1) {
        bool marcatori = false;
        for (const pezzo& p : pezzi) marcatori = marcatori || p.marcatori;
        pezzi = {{i, b, marcatori}};
      }
      for (const pezzo& p : pezzi) {
        tratto_ricostruito t{inizio_di(p.prima, false), fine_di(p.ultima, false),
                             tipo_della_riga(v, p.marcatori)};
        if (!tratti.empty() && v != tipo_vicino &&
            int64_t{t.inizio} - tratti.back().fine <= vicinanza_tipo_3) {
          tratti.back().fine = fine_di(ultime_celle.back(), true);
          t.inizio = inizio_di(p.prima, true);
        }
        tratti.push_back(t);
        ultime_celle.push_back(p.ultima);
      }
    }
    i = b + 1;
  }
  return tratti;
}
