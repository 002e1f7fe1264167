#include "decompiler/montagne_ricostruite.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "compiler/descrizione_testi.h"
#include "compiler/memo_montagna.h"
#include "compiler/posa_celle.h"

namespace {

constexpr int32_t passo = passo_marcatori;
// A stretch's first marker stands this many cells after its first cell.
constexpr int32_t fase = passo_marcatori - 1;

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
    for (int32_t j = s + fase; j < t; j += passo)
      prima_vuota = prima_vuota || c(j).tipo == tipo_vuoto;
    if ((t - s) % passo != fase || prima_vuota) {
      if (t - fase <= s) {  // no stretch can hold it: left for the check
        pezzi.push_back({s, b, true});
        break;
      }
      pezzi.push_back({s, t - passo, false});
      s = t - fase;
      continue;
    }
    // The first cell past t that this stretch cannot hold.
    int32_t j = t + 1;
    int32_t ultimo = t;  // its last marker before j
    for (; j <= b; ++j) {
      const bool in_fase = (j - s) % passo == fase;
      if (in_fase && c(j).tipo == tipo_vuoto) break;
      if (!in_fase && marcatore(c(j))) break;
      if (marcatore(c(j))) ultimo = j;
    }
    if (j > b) {
      pezzi.push_back({s, b, true});
      break;
    }
    const int32_t seguente = marcatore(c(j)) ? j : prossimo_marcatore(j + 1);
    int32_t nuovo = j;
    if (seguente <= b) nuovo = j - ((j - (seguente - fase)) % passo + passo) % passo;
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
  if (!largo) return posizione_cella(prima);
  return posizione_cella(prima) + metri_cella / 2 - (prima % 2 != 0 ? 1 : 0);
}
int32_t fine_di(int32_t ultima, bool largo) {
  if (!largo) return posizione_cella(ultima + 1);
  return posizione_cella(ultima) + metri_cella / 2 + (ultima % 2 != 0 ? 1 : 0);
}

// One stretch for each run of one type, in route order, split where the
// markers show a new stretch began.
std::vector<tratto_ricostruito> tratti_in_ordine(const std::vector<cella>& celle) {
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
            int64_t{t.inizio} - tratti.back().fine <= vicinanza_tipo_vicino) {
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

// Whether laying `tratti` in this order on empty cells gives the scenery
// types of `celle`, and a marker on each of their cells that holds one and
// on none that holds nothing (a cell that holds an object says nothing).
bool danno_le_celle(const std::vector<tratto_ricostruito>& tratti,
                    const std::vector<cella>& celle) {
  modello m;
  m.ultima_cella = static_cast<int32_t>(celle.size()) - 1;
  m.celle.assign(celle.size(), cella{});
  for (tratto_ricostruito r : tratti) {
    // The line's bound: a start past it stops the reading.
    if (int64_t{r.inizio} + margine_linea > int64_t{metri_cella} * m.ultima_cella) return false;
    memo_montagna(m, r.inizio, r.fine, r.tipo);
  }
  for (size_t i = 0; i < celle.size(); ++i) {
    const cella& a = m.celle[i];
    const cella& b = celle[i];
    if (a.ambiente != b.ambiente) return false;
    if (cella_libera(b) && marcatore(a) != marcatore(b)) return false;
  }
  return true;
}

// A text for any cells, where overlapping stretches left what no route-order
// text gives: first a stretch of four cells ending on each marker (its one
// marker), then, from the last run of one scenery type to the first, one
// stretch for each run between the first and the last cell those touched or
// a type covers, without markers. Each run's stretch starts early enough for
// the line's bound, the runs laid after it taking back what it covers before
// its own first cell; each is kept from the closeness rule by an empty
// stretch ending far before it.
std::vector<tratto_ricostruito> tratti_sovrapposti(const std::vector<cella>& celle) {
  const int32_t n = static_cast<int32_t>(celle.size());
  std::vector<tratto_ricostruito> tratti;
  int32_t da = n;
  int32_t a = -1;
  auto tocca = [&](int32_t i) {
    da = std::min(da, std::max(i, 0));
    a = std::max(a, i);
  };
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t v = celle[static_cast<size_t>(i)].ambiente;
    if (v != 0) tocca(i);
    if (!marcatore(celle[static_cast<size_t>(i)])) continue;
    tratti.push_back(
        {inizio_di(i - fase, false), fine_di(i, false), tipo_della_riga(v == 0 ? 1 : v, true)});
    tocca(i - fase);
    tocca(i);
  }
  // The last start the line's bound accepts, as a cell.
  const int32_t ultima_prima = (metri_cella * (n - 1) - margine_linea) / metri_cella;
  const tratto_ricostruito vuoto{0, -1000, 0};
  std::vector<std::pair<int32_t, int32_t>> serie;  // first and last cell of each run
  for (int32_t i = da; i <= a;) {
    int32_t b = i;
    while (b + 1 <= a &&
           celle[static_cast<size_t>(b + 1)].ambiente == celle[static_cast<size_t>(i)].ambiente) {
      ++b;
    }
    serie.push_back({i, b});
    i = b + 1;
  }
  for (auto s = serie.rbegin(); s != serie.rend(); ++s) {
    const uint8_t v = celle[static_cast<size_t>(s->first)].ambiente;
    tratto_ricostruito t{inizio_di(std::min(s->first, ultima_prima), false),
                         fine_di(s->second, false), tipo_della_riga(v, false)};
    if (v != tipo_vicino && !tratti.empty() &&
        int64_t{t.inizio} - tratti.back().fine <= vicinanza_tipo_vicino) {
      tratti.push_back(vuoto);
    }
    tratti.push_back(t);
  }
  return tratti;
}

}  // namespace

std::vector<tratto_ricostruito> tratti_montagna(const std::vector<cella>& celle) {
  std::vector<tratto_ricostruito> tratti = tratti_in_ordine(celle);
  if (!danno_le_celle(tratti, celle)) tratti = tratti_sovrapposti(celle);
  return tratti;
}
