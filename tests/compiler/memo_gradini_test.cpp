/*
 * Checks the step writers for speed and adhesion. A gradino keeps a cursor, the next cell to
 * write, and the value in force. Each call with a line position fills cells from the cursor up to
 * that line's cell with the value in force, then adopts the new value. Speed is stored as a fifth
 * in a byte and fails when written if it does not fit; adhesion keeps its low 8 bits.
 * completa_velocita and completa_aderenza fill from the cursor up to three cells before the end.
 */
#include "compiler/memo_gradini.h"

#include <gtest/gtest.h>

#include "compiler/guasto_esecuzione.h"
#include "support/griglia.h"

TEST(MemoGradiniTest, SpeedStepsFromLineToLineAndToTheEnd) {
  modello m = griglia(0);
  gradino g;
  // At the first line nothing lies below the cursor, so 30 only becomes the value in force.
  gradino_velocita(m, g, 0, 30);
  EXPECT_EQ(g.cursore, 0);
  // 650 / 50 = 13, so cells 0 to 12 get 30 / 5 = 6 and the cursor moves to 13.
  gradino_velocita(m, g, 650, 95);
  EXPECT_EQ(g.cursore, 13);
  // Fills cells 13 to 137 with 95 / 5 = 19; the last three cells stay 0.
  completa_velocita(m, g);
  for (int i = 0; i <= 12; ++i) EXPECT_EQ(m.celle[i].velocita, 6) << i;
  for (int i = 13; i <= 137; ++i) EXPECT_EQ(m.celle[i].velocita, 19) << i;
  for (int i = 138; i <= 140; ++i) EXPECT_EQ(m.celle[i].velocita, 0) << i;
}

TEST(MemoGradiniTest, AdhesionStoresTheLow8Bits) {
  modello m = griglia(0);
  gradino g;
  // 300 keeps its low byte, 300 − 256 = 44. That value is written into cells 0 and 1 when the line
  // at 100 (cell 2) arrives.
  gradino_aderenza(m, g, 0, 300);
  gradino_aderenza(m, g, 100, 7);
  completa_aderenza(m, g);
  EXPECT_EQ(m.celle[0].aderenza, 44);
  EXPECT_EQ(m.celle[1].aderenza, 44);
  EXPECT_EQ(m.celle[2].aderenza, 7);
  EXPECT_EQ(m.celle[137].aderenza, 7);
  EXPECT_EQ(m.celle[138].aderenza, 0);
  EXPECT_EQ(m.celle[0].velocita, 0);
}

TEST(MemoGradiniTest, LineNotAboveTheCursorStillFillsOneCell) {
  modello m = griglia(0);
  gradino g;
  gradino_velocita(m, g, 0, 50);
  // Cells 0 to 9 get 50 / 5 = 10, leaving the cursor at 10. The next line, at cell 4, still writes
  // cell 10 with 100 / 5 = 20, moves the cursor to 11 and adopts 150.
  gradino_velocita(m, g, 500, 100);
  gradino_velocita(m, g, 200, 150);  // cell 4, below the cursor at 10
  EXPECT_EQ(g.cursore, 11);
  EXPECT_EQ(m.celle[9].velocita, 10);
  EXPECT_EQ(m.celle[10].velocita, 20);
  EXPECT_EQ(m.celle[4].velocita, 10);
  EXPECT_EQ(g.in_vigore, 150);
}

TEST(MemoGradiniTest, LinesAtOrBeforeTheStartFillNothing) {
  modello m = griglia(0);
  gradino g;
  gradino_aderenza(m, g, 0, 10);
  gradino_aderenza(m, g, 25, 20);  // nearest(0.5) = 0
  // A negative line likewise fills nothing, but its value is still adopted.
  gradino_aderenza(m, g, -500, 30);
  EXPECT_EQ(g.cursore, 0);
  EXPECT_EQ(m.celle[0].aderenza, 0);
  EXPECT_EQ(g.in_vigore, 30);
}

TEST(MemoGradiniTest, CursorsStopAtTheLastCell) {
  // Lines that do not rise push the cursor one cell each. The speed step
  // stops once the cursor has reached the last cell; the adhesion step also
  // writes the last cell, then stops at the end of the grid.
  modello m = griglia(0);
  gradino velocita;
  gradino aderenza;
  // The first call of each step fills cells 0 to 137. For speed, later calls write 138 and 139
  // with 100 / 5 = 20 and stop with the cursor at 140. For adhesion, each call writes the previous
  // n one cell further on.
  for (int n = 0; n < 200; ++n) {
    gradino_velocita(m, velocita, 6900, 100);
    gradino_aderenza(m, aderenza, 6900, n);  // lines 2, 3, 4 fill cells 138, 139, 140
  }
  EXPECT_EQ(velocita.cursore, 140);
  EXPECT_EQ(aderenza.cursore, 141);
  EXPECT_EQ(m.celle[139].velocita, 20);
  EXPECT_EQ(m.celle[140].velocita, 0);
  EXPECT_EQ(m.celle[139].aderenza, 1);
  EXPECT_EQ(m.celle[140].aderenza, 2);
  // Speed completion still writes cell 140 at the cursor. Adhesion completion, with its cursor at
  // 141, writes nothing, so cell 140 keeps 2.
  completa_velocita(m, velocita);
  completa_aderenza(m, aderenza);
  EXPECT_EQ(m.celle[140].velocita, 20);
  EXPECT_EQ(m.celle[140].aderenza, 2);
  completa_velocita(m, velocita);  // cursor past the grid: nothing more
  EXPECT_EQ(velocita.cursore, 141);
}

TEST(MemoGradiniTest, SpeedWhoseFifthDoesNotFitAByteFailsWhenWritten) {
  const struct {
    int32_t velocita;
    bool guasto;
  } casi[] = {{1277, false}, {1278, true}, {-2, false}, {-3, true}, {2000000000, true}};
  for (const auto& c : casi) {
    modello m = griglia(0);
    gradino g;
    gradino_velocita(m, g, 0, c.velocita);  // not written yet
    if (c.guasto) {
      // The bad value throws from whichever call writes it first: the next line or completion.
      EXPECT_THROW(gradino_velocita(m, g, 100, 30), guasto_esecuzione) << c.velocita;
      EXPECT_THROW(completa_velocita(m, g), guasto_esecuzione) << c.velocita;
    } else {
      EXPECT_NO_THROW(gradino_velocita(m, g, 100, 30)) << c.velocita;
    }
  }
  modello m = griglia(0);
  gradino g;
  gradino_velocita(m, g, 0, 1277);
  gradino_velocita(m, g, 50, 30);
  EXPECT_EQ(m.celle[0].velocita, 255);
}
