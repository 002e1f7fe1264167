/*
 * Drives progressive_ordina through records 81 to 83 of a fresh modello's tabella, which hold the
 * three kilometric-progressive changes (tre, due and uno, in that order). Each case writes the
 * three records from triples, runs the pass once and compares every record with its expected
 * triple. A change to the ordering, the tie rules, the clearing or the flag's addition therefore
 * fails under the case's own label. The last test pins the 32-bit bound of that addition.
 */
#include "compiler/progressive_ordina.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "compiler/guasto_esecuzione.h"

namespace {

// p, v and f go to inizio, fine and posizione; the defaulted == lets EXPECT_EQ compare whole
// triples and print both on a mismatch.
struct terna {
  int32_t p, v, f;
  bool operator==(const terna&) const = default;
};

void metti(voce& v, terna t) {
  v.inizio = t.p;
  v.fine = t.v;
  v.posizione = t.f;
}

terna prendi(const voce& v) {
  return {v.inizio, v.fine, v.posizione};
}

}  // namespace

TEST(ProgressiveOrdinaTest, OrdersByPositionOrByValue) {
  const struct {
    const char* caso;
    terna tre, due, uno;
    std::array<terna, 3> atteso;  // records 81, 82, 83
  } casi[] = {
      {"carried data keep their records",
       {135000, 20000, 0},
       {115600, 0, 0},
       {104700, 20000, 0},
       {{{135000, 20000, 0}, {115600, 0, 0}, {104700, 20000, 0}}}},
      {"uno alone first, then due before tre",
       {0, 1, 0},
       {0, 2, 0},
       {104700, 3, 0},
       {{{104700, 3, 0}, {0, 2, 0}, {0, 1, 0}}}},
      {"shared greatest position clears all",
       {5000, 1, 1},
       {5000, 2, 1},
       {0, 3, 1},
       {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}},
      {"equal remaining positions: uno before due",
       {500, 1, 0},
       {100, 2, 0},
       {100, 3, 0},
       {{{500, 1, 0}, {100, 3, 0}, {100, 2, 0}}}},
      {"equal remaining positions: due before tre",
       {100, 1, 0},
       {100, 2, 0},
       {500, 3, 0},
       {{{500, 3, 0}, {100, 2, 0}, {100, 1, 0}}}},
      {"all at 0, only due positive",
       {0, 0, 0},
       {0, 5, 0},
       {0, 0, 0},
       {{{0, 5, 0}, {0, 0, 0}, {0, 0, 0}}}},
      {"all at 0, tre and uno positive: the uno rule wins",
       {0, 7, 0},
       {0, 0, 0},
       {0, 9, 0},
       {{{0, 9, 0}, {0, 0, 0}, {0, 7, 0}}}},
      {"all at 0, no positive value",
       {0, -7, 1},
       {0, 0, 1},
       {0, -1, 1},
       {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}},
      {"a flag of 1 adds 100 where the change ends up",
       {100, 7, 1},
       {300, 8, 0},
       {200, 9, 0},
       {{{300, 8, 0}, {200, 9, 0}, {100, 107, 1}}}},
      {"negative positions summing to non-zero",
       {-50, 1, 0},
       {-100, 2, 0},
       {0, 3, 0},
       {{{0, 3, 0}, {-50, 1, 0}, {-100, 2, 0}}}},
  };
  for (const auto& c : casi) {
    modello m;
    metti(m.tabella[81], c.tre);
    metti(m.tabella[82], c.due);
    metti(m.tabella[83], c.uno);
    progressive_ordina(m);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(prendi(m.tabella[81 + k]), c.atteso[k]) << c.caso << ", record " << 81 + k;
    }
  }
}

TEST(ProgressiveOrdinaTest, AValuePushedBeyond32BitsIsARunTimeFailure) {
  modello m;
  // Adding 100 to the int32 maximum minus 100 lands exactly on the maximum, so this pass must
  // succeed.
  metti(m.tabella[81], {100, std::numeric_limits<int32_t>::max() - 100, 1});
  progressive_ordina(m);
  EXPECT_EQ(m.tabella[81].fine, std::numeric_limits<int32_t>::max());

  modello oltre;
  // One more than that overflows by 1, and the pass must throw guasto_esecuzione here.
  metti(oltre.tabella[81], {100, std::numeric_limits<int32_t>::max() - 99, 1});
  EXPECT_THROW(progressive_ordina(oltre), guasto_esecuzione);
}
