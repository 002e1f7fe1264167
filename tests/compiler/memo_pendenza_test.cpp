/*
 * Checks memo_pendenza, which lays gradients as a step function. A cursore_pendenza holds the next
 * cell to write and the gradient in force. Each change point fills cells from the cursor up to its
 * own cell with that gradient plus 100, kept to its low byte, then adopts the new gradient. A
 * point's cell is the nearest to position / 50, with halves going to even, and a point behind the
 * cursor still writes one cell. completa_pendenza fills up to three cells before the end, and the
 * cursor stops one past the last cell.
 */
#include "compiler/memo_pendenza.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The gradients of cells 0 to n - 1, as "g0 g1 ...".
std::string pendenze(const modello& m, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? " " : "") + std::to_string(m.celle[i].pendenza);
  return s;
}

}  // namespace

TEST(MemoPendenzaTest, ChangePointsLayAStepFunction) {
  modello m;
  dimensiona(m, 0);  // cells 0 to 140
  cursore_pendenza c;
  // 500 / 50 = 10, so cells 0 to 9 get the starting gradient 0 + 100; -7 takes effect from cell
  // 10.
  memo_pendenza(m, c, 500, -7);
  EXPECT_EQ(pendenze(m, 11), "100 100 100 100 100 100 100 100 100 100 0");
  // 700 / 50 = 14, so cells 10 to 13 get −7 + 100 = 93.
  memo_pendenza(m, c, 700, 12);
  EXPECT_EQ(pendenze(m, 15), "100 100 100 100 100 100 100 100 100 100 93 93 93 93 0");
  completa_pendenza(m, c);
  EXPECT_EQ(m.celle[14].pendenza, 112);
  EXPECT_EQ(m.celle[137].pendenza, 112);  // ultima_cella - 3
  EXPECT_EQ(m.celle[138].pendenza, 0);
  EXPECT_EQ(m.celle[140].pendenza, 0);
}

TEST(MemoPendenzaTest, TheCellOfAChangePointRoundsHalvesToEven) {
  const struct {
    int32_t posizione;
    int32_t celle_scritte;
  } casi[] = {{25, 0}, {24, 0}, {-500, 0}, {75, 2}, {125, 2}, {126, 3}};
  // 25 gives 0.5, which rounds to 0, and 24 gives 0, so both write nothing. 75 gives 1.5 and 125
  // gives 2.5, both rounding to 2, so both write cells 0 and 1. 126 rounds to 3. The new value is
  // adopted either way.
  for (const auto& c : casi) {
    modello m;
    dimensiona(m, 0);
    cursore_pendenza cur;
    memo_pendenza(m, cur, c.posizione, 5);
    EXPECT_EQ(cur.cella, c.celle_scritte) << c.posizione;
    EXPECT_EQ(cur.valore, 5);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(m.celle[i].pendenza, i < c.celle_scritte ? 100 : 0) << c.posizione << " " << i;
    }
  }
}

TEST(MemoPendenzaTest, APointBehindTheCursorWritesOneCellWithTheOldGradient) {
  modello m;
  dimensiona(m, 0);
  cursore_pendenza c;
  memo_pendenza(m, c, 200, 1);   // cells 0 to 3 at 100
  memo_pendenza(m, c, 100, -3);  // cell 4 at 101
  memo_pendenza(m, c, 100, 2);   // cell 5 at 97
  EXPECT_EQ(pendenze(m, 7), "100 100 100 100 101 97 0");
  // Each point behind the cursor moved it on by one, from 4 to 6.
  EXPECT_EQ(c.cella, 6);
}

TEST(MemoPendenzaTest, ValuesKeepTheirLowByte) {
  modello m;
  dimensiona(m, 0);
  cursore_pendenza c;
  // 200 + 100 = 300 keeps its low byte 44 in cell 0. −150 + 100 = −50 is stored as 206 in cell 1.
  c.valore = 200;  // 300
  memo_pendenza(m, c, 50, -150);
  memo_pendenza(m, c, 100, 0);
  EXPECT_EQ(pendenze(m, 2), "44 206");
}

TEST(MemoPendenzaTest, TheCursorStopsAtTheEndOfTheGrid) {
  modello m;
  dimensiona(m, 0);  // cells 0 to 140
  cursore_pendenza c;
  memo_pendenza(m, c, 6900, 3);  // cells 0 to 137
  // Points at cell 138, now behind the cursor, each write one cell. Cell 138 gets 3 + 100, 139
  // gets 0 + 100 and 140 gets 1 + 100. Later points leave the cursor at 141.
  for (int n = 0; n < 10; ++n) memo_pendenza(m, c, 6900, n);
  EXPECT_EQ(c.cella, 141);
  EXPECT_EQ(m.celle[138].pendenza, 103);
  EXPECT_EQ(m.celle[139].pendenza, 100);
  EXPECT_EQ(m.celle[140].pendenza, 101);
  // With the cursor past the end, completion writes nothing.
  completa_pendenza(m, c);
  EXPECT_EQ(c.cella, 141);
  EXPECT_EQ(m.celle[140].pendenza, 101);
}
