/*
 * Checks memo_montagna, which lays a stretch over cells inizio / 50 up to the cell before fine /
 * 50. It stores the stretch's type in each cell's ambiente and records its bounds in
 * m.tratti_inizio and m.tratti_fine from slot 1. The type is adjusted in place: types above 10
 * lose 10 and place tipo_montagna markers every fourth cell from the third after the start, in
 * empty cells only. A stretch starting no more than 150 after the previous stretch's end becomes
 * type 3. Cells outside the grid are skipped, and past massimo_tratti the last slot is
 * overwritten.
 */
#include "compiler/memo_montagna.h"

#include <gtest/gtest.h>

#include <string>

namespace {

modello griglia(int32_t lunghezza) {
  modello m;
  dimensiona(m, lunghezza);
  return m;
}

// memo_montagna may change the type it is given, so this returns the type as it left it.
int32_t tratto(modello& m, int32_t inizio, int32_t fine, int32_t tipo) {
  memo_montagna(m, inizio, fine, tipo);
  return tipo;
}

// Cells of type 11 from `da` to `a`, as "i j ...".
std::string marcatori(const modello& m, int da, int a) {
  std::string s;
  for (int i = da; i <= a; ++i) {
    if (m.celle[i].tipo == tipo_montagna) s += (s.empty() ? "" : " ") + std::to_string(i);
  }
  return s;
}

}  // namespace

TEST(MemoMontagnaTest, TheCarriedStretchesGetTheirTypesAndMarkers) {
  modello m = griglia(217000);
  // The stretch runs from 19400 / 50 = 388 up to 21300 / 50 = 426, exclusive, so cells 388 to 425
  // get 1. Markers start at 391 and step by 4 while inside the stretch.
  EXPECT_EQ(tratto(m, 19400, 21300, 11), 1);
  EXPECT_EQ(m.celle[387].ambiente, 0);
  for (int i = 388; i <= 425; ++i) ASSERT_EQ(m.celle[i].ambiente, 1) << i;
  EXPECT_EQ(m.celle[426].ambiente, 0);
  EXPECT_EQ(marcatori(m, 380, 430), "391 395 399 403 407 411 415 419 423");

  // The gap 21650 − 21300 = 350 is over 150, so type 2 stays. Type 2 is not above 10, so it gets
  // no markers.
  EXPECT_EQ(tratto(m, 21650, 22300, 2), 2);  // 350 m after the first
  EXPECT_EQ(m.celle[433].ambiente, 2);
  EXPECT_EQ(m.celle[445].ambiente, 2);
  EXPECT_EQ(marcatori(m, 430, 450), "");

  // 22450 − 22300 = 150 is within the limit, giving type 3. Markers start at 449 + 3 = 452.
  EXPECT_EQ(tratto(m, 22450, 24400, 13), 3);  // 150 m after the second
  EXPECT_EQ(m.celle[449].ambiente, 3);
  EXPECT_EQ(marcatori(m, 449, 452), "452");
  EXPECT_EQ(m.numero_tratti, 3);
  // Slots count from 1, so the third stretch is in slot 3.
  EXPECT_EQ(m.tratti_inizio[3], 22450);
  EXPECT_EQ(m.tratti_fine[2], 22300);
}

TEST(MemoMontagnaTest, TypesAboveTenCarryMarkers) {
  const struct {
    int32_t tipo, atteso;
    bool marcatori;
  } casi[] = {{10, 10, false}, {11, 1, true}, {2, 2, false}, {25, 15, true}, {-3, -3, false}};
  // Over 0 to 1000 (cells 0 to 19) the markers fall at 3, 7, 11, 15 and 19. ambiente holds the low
  // byte of the type, so -3 is compared as 253.
  for (const auto& c : casi) {
    modello m = griglia(0);
    EXPECT_EQ(tratto(m, 0, 1000, c.tipo), c.atteso) << c.tipo;
    EXPECT_EQ(m.celle[0].ambiente, static_cast<uint8_t>(c.atteso)) << c.tipo;
    EXPECT_EQ(marcatori(m, 0, 20), c.marcatori ? "3 7 11 15 19" : "") << c.tipo;
  }
}

TEST(MemoMontagnaTest, MarkersGoOnlyIntoEmptyCellsAndShortStretchesGetNone) {
  modello m = griglia(0);
  m.celle[7].tipo = tipo_indicatori_v_max;
  tratto(m, 0, 1000, 11);
  EXPECT_EQ(marcatori(m, 0, 20), "3 11 15 19");
  EXPECT_EQ(m.celle[7].tipo, tipo_indicatori_v_max);

  modello corto = griglia(0);
  tratto(corto, 1000, 1150, 11);  // cells 20 to 22
  EXPECT_EQ(corto.celle[22].ambiente, 1);
  // The first marker would be cell 23, past the stretch's last cell 22.
  EXPECT_EQ(marcatori(corto, 0, 140), "");
}

TEST(MemoMontagnaTest, AStretchCloseToThePreviousOneTakesTypeThree) {
  const struct {
    int32_t inizio;
    int32_t atteso;
  } casi[] = {{5150, 3}, {5151, 2}, {1000, 3}, {-9000, 3}};
  // The previous stretch ends at 5000, so 5150 starts 150 after it and 5151 starts 151 after it. A
  // start before that end, even far before, also counts as close.
  for (const auto& c : casi) {
    modello m = griglia(10000);
    tratto(m, 4000, 5000, 1);
    EXPECT_EQ(tratto(m, c.inizio, c.inizio + 500, 2), c.atteso) << c.inizio;
  }
  modello primo = griglia(0);
  EXPECT_EQ(tratto(primo, 0, 100, 2), 2);  // no previous stretch
}

TEST(MemoMontagnaTest, CellsBeyondTheGridAreSkipped) {
  modello m = griglia(0);  // cells 0 to 140
  // Cells 136 to 399 are clipped to 136 to 140, and the marker at 139 is the only one inside.
  tratto(m, 6800, 20000, 11);
  for (int i = 136; i <= 140; ++i) EXPECT_EQ(m.celle[i].ambiente, 1) << i;
  EXPECT_EQ(marcatori(m, 130, 140), "139");

  modello prima = griglia(0);
  tratto(prima, -200, 200, 11);  // cells -4 to 3
  EXPECT_EQ(prima.celle[3].ambiente, 1);
  EXPECT_EQ(prima.celle[4].ambiente, 0);
  // Markers would run -1, 3 and so on; only 3 lies inside both the stretch and the grid.
  EXPECT_EQ(marcatori(prima, 0, 10), "3");
}

TEST(MemoMontagnaTest, PastEightyStretchesTheLastSlotHoldsTheLatest) {
  modello m = griglia(200000);
  // All 85 stretches keep type 2, since each starts 500 after the last. Slots 1 to 79 hold the
  // first 79, and slot 80 ends up holding the 85th.
  for (int n = 0; n < 85; ++n) tratto(m, n * 1000, n * 1000 + 500, 2);
  EXPECT_EQ(m.numero_tratti, massimo_tratti);
  EXPECT_EQ(m.tratti_inizio[79], 78000);
  EXPECT_EQ(m.tratti_inizio[80], 84000);
  EXPECT_EQ(m.tratti_fine[80], 84500);
  EXPECT_EQ(m.celle[84 * 20].ambiente, 2);
  // The next stretch is still compared with the one just before it.
  EXPECT_EQ(tratto(m, 84600, 85000, 2), 3);
  EXPECT_EQ(tratto(m, 90000, 91000, 2), 2);
}
