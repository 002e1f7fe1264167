/*
 * Tests the plan built by memo_curva and completa_tracciato, where each metre holds an (x, y)
 * pair. The plan is laid straight along y until a curve, whose metres turn by a per-class factor
 * applied to the previous step. The cursor is the next metre to lay, and each call lays from it
 * and moves it on. A curve first fills the straight up to its own start.
 */
#include "compiler/memo_tracciato.h"

#include <gtest/gtest.h>

#include "model/codici_errore.h"
#include "support/guasti.h"

namespace {

// Builds a model with its grid sized from lunghezza and its plan started, ready for a cursor at
// metre 2.
modello con_piano(int32_t lunghezza) {
  modello m;
  m.j = 1;
  dimensiona(m, lunghezza);
  inizia_tracciato(m);
  return m;
}

}  // namespace

TEST(MemoTracciatoTest, WithoutCurvesCoordinateOneIsTheMetre) {
  modello m = con_piano(0);
  int32_t cursore = 2;
  completa_tracciato(m, cursore);
  // With zero length the plan ends at metre 7000. The straight fills metres 2 to 6998 and leaves
  // the cursor at 6999, with 6999 and 7000 still empty.
  EXPECT_EQ(cursore, 6999);
  const tracciato_piano t = per_metri(m.tracciato);
  for (int32_t metro : {0, 1}) {
    for (int c : {0, 1}) EXPECT_EQ(t.etichetta_di(metro, c), etichetta::intero);
  }
  EXPECT_EQ(t.valore(1, 1), 1.0);
  for (int32_t metro = 2; metro <= 6998; ++metro) {
    ASSERT_EQ(t.etichetta_di(metro, 0), etichetta::doppio) << metro;
    ASSERT_EQ(t.valore(metro, 0), 0.0) << metro;
    ASSERT_EQ(t.valore(metro, 1), static_cast<double>(metro)) << metro;
  }
  for (int32_t metro : {6999, 7000}) {
    for (int c : {0, 1}) EXPECT_EQ(t.etichetta_di(metro, c), etichetta::vuoto);
  }
}

TEST(MemoTracciatoTest, ACurveLaysTheStraightBeforeItThenTurnsEachMetre) {
  modello m = con_piano(0);
  int32_t cursore = 2;
  ASSERT_EQ(codice_di(memo_curva(m, cursore, 500, 300, "curvad2")), 0);
  // A curve from 500 for 300 m moves the cursor to 500 + 300 + 1 = 801.
  EXPECT_EQ(cursore, 801);
  const tracciato_piano t = per_metri(m.tracciato);
  EXPECT_EQ(t.valore(500, 0), 0.0);
  EXPECT_EQ(t.valore(500, 1), 500.0);
  // At metre 501 the previous step is (0, 1), so x = 0 + 0 + 0.0002·1 and y = 500 + 1 − 0.0002·0.
  // Metre 502 repeats this with the step (0.0002, 1).
  EXPECT_DOUBLE_EQ(t.valore(501, 0), 0.0002);
  EXPECT_DOUBLE_EQ(t.valore(501, 1), 501.0);
  EXPECT_DOUBLE_EQ(t.valore(502, 0), 0.0006);
  EXPECT_DOUBLE_EQ(t.valore(502, 1), 502.0 - 0.0002 * 0.0002);
  EXPECT_EQ(t.etichetta_di(801, 0), etichetta::vuoto);
  EXPECT_EQ(m.codice_errore, 0);

  // A curve starting behind the cursor turns only the metres from it on.
  ASSERT_EQ(codice_di(memo_curva(m, cursore, 600, 300, "curvas2")), 0);
  // The cursor becomes the larger of itself and start + length + 1. That is 901 here, and a curve
  // ending at 701 leaves it at 901.
  EXPECT_EQ(cursore, 901);
  ASSERT_EQ(codice_di(memo_curva(m, cursore, 600, 100, "curvas2")), 0);
  EXPECT_EQ(cursore, 901);
}

TEST(MemoTracciatoTest, EachOperationOfACurveMetreIsRoundedOnItsOwn) {
  // The simulator's plan is the result of separate double operations: a
  // product fused with the sum after it would change the stored bytes.
  modello m = con_piano(0);
  int32_t cursore = 2;
  ASSERT_EQ(codice_di(memo_curva(m, cursore, 100, 6000, "curvas6")), 0);
  const tracciato_piano t = per_metri(m.tracciato);
  const double k = -0.003;
  for (int32_t x = 101; x <= 6100; ++x) {
    const double dx = t.valore(x - 1, 0) - t.valore(x - 2, 0);
    const double dy = t.valore(x - 1, 1) - t.valore(x - 2, 1);
    // volatile keeps each product in its own rounded double before it is added.
    const volatile double svolta_x = k * dy;
    const volatile double svolta_y = k * dx;
    ASSERT_EQ(t.valore(x, 0), t.valore(x - 1, 0) + dx + svolta_x) << x;
    ASSERT_EQ(t.valore(x, 1), t.valore(x - 1, 1) + dy - svolta_y) << x;
  }
}

TEST(MemoTracciatoTest, TheTokenGivesTheClassAndTheSide) {
  const struct {
    const char* parola;
    double svolta;  // 0: no class digit
  } casi[] = {
      {"curva1", 0.0001}, {"curvad2", 0.0002}, {"curvas3", -0.0004}, {"CURVAS4", -0.001},
      {"curva5", 0.002},  {"curva 6", 0.003},  {"curva21", 0.0001},  {"curva62", 0.0002},
      {"curvaS", 0.0},    {"curva7", 0.0},     {"curva0", 0.0},
  };
  // The last digit picks the class, from 1 to 6 giving 0.0001, 0.0002, 0.0004, 0.001, 0.002 and
  // 0.003. Case is ignored and s turns the sign. No digit, 7 or 0 gives errore_curva with nothing
  // laid, not even the straight, and the cursor unchanged.
  for (const auto& c : casi) {
    modello m = con_piano(0);
    int32_t cursore = 2;
    const int32_t codice = codice_di(memo_curva(m, cursore, 10, 1, c.parola));
    if (c.svolta == 0.0) {
      EXPECT_EQ(codice, errore_curva) << c.parola;
      EXPECT_EQ(cursore, 2) << c.parola;
      EXPECT_EQ(per_metri(m.tracciato).etichetta_di(2, 0), etichetta::vuoto) << c.parola;
    } else {
      EXPECT_EQ(codice, 0) << c.parola;
      // Metre 11 is the first curve metre after a straight step of (0, 1), so its x equals the
      // factor.
      EXPECT_DOUBLE_EQ(per_metri(m.tracciato).valore(11, 0), c.svolta) << c.parola;
    }
  }
}

TEST(MemoTracciatoTest, ACurveRunningPastThePlanStopsAtItsLastMetre) {
  modello m = con_piano(0);
  int32_t cursore = 2;
  ASSERT_EQ(codice_di(memo_curva(m, cursore, 6800, 1000, "curva1")), 0);
  // The curve stops at metre 7000, the plan's last, which the straight alone leaves empty;
  // completa_tracciato then finds nothing left to lay.
  EXPECT_EQ(cursore, 7001);
  const tracciato_piano t = per_metri(m.tracciato);
  EXPECT_EQ(t.etichetta_di(7000, 1), etichetta::doppio);
  EXPECT_EQ(t.etichetta_di(6999, 0), etichetta::doppio);
  completa_tracciato(m, cursore);
  EXPECT_EQ(cursore, 7001);
}

TEST(MemoTracciatoTest, PassingMetreOneMillionInACurveGives103) {
  modello m = con_piano(1000000);
  int32_t cursore = 2;
  // A curve crossing metre 1000000 lays up to it, moves the cursor past it and returns
  // errore_curva.
  EXPECT_EQ(codice_di(memo_curva(m, cursore, 999000, 5000, "curva1")), errore_curva);
  EXPECT_EQ(cursore, 1000001);
  const tracciato_piano t = per_metri(m.tracciato);
  EXPECT_EQ(t.etichetta_di(1000000, 0), etichetta::doppio);
  EXPECT_EQ(t.etichetta_di(1000001, 0), etichetta::vuoto);
}
