/*
 * Places objects through the compiler's memo functions on a fresh grid, then checks which cell
 * each one lands in and what reads back from that cell. The signal test runs a table of cases
 * through memo_segnale and finds the cell from the position. It then compares each field that
 * valori_di_segnale returns. The second test places a slow-down and a code point and checks their
 * cells' types and positions.
 */
#include "model/valori_testo.h"

#include <gtest/gtest.h>

#include "compiler/memo_punto_codice.h"
#include "compiler/memo_rallentamento.h"
#include "compiler/memo_segnale.h"
#include "support/griglia.h"

TEST(ValoriTestoTest, ASignalPlacedComesBackWithItsTextValues) {
  struct caso {
    const char* nome;
    int32_t posizione, sx, s1, s2, s3, rapp, dx, d1, d2, d3, tempo;
    int32_t tempo_in_cella;
  };
  // tempo_in_cella is what the cell must hold, and it can differ from the tempo given: 50 comes
  // back as 101, and with sx of 1 a tempo of 120 comes back as 0.
  const caso casi[] = {
      {"carried pattern, left 2", 2550, 2, 4, 1, 0, 0, 0, 2, 1, 1, 0, 0},
      {"both sides 2, time kept", 108600, 2, 4, 1, 0, 0, 2, 2, 1, 0, 150, 150},
      {"time of 1 to 100 stored as 101", 5000, 2, 0, 0, 0, 0, 1, 0, 0, 0, 50, 101},
      {"left side 1 keeps no time", 7700, 1, 9, 9, 9, 9, 2, 9, 9, 9, 120, 0},
      {"every value 0", 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"rapp of two digits", 3000, 0, 3, 5, 7, 12, 1, 4, 6, 8, 0, 0},
      {"negative left values", 6000, 1, -1, -3, -9, -2, 0, 5, 0, 9, 0, 0},
  };
  for (const caso& c : casi) {
    modello m = griglia(200000);
    // The call is given modifiable local copies rather than fields of the const table.
    int32_t sx = c.sx, s1 = c.s1, s2 = c.s2, s3 = c.s3, rapp = c.rapp;
    int32_t dx = c.dx, d1 = c.d1, d2 = c.d2, d3 = c.d3, tempo = c.tempo;
    // A false return is the placement succeeding.
    ASSERT_FALSE(memo_segnale(m, c.posizione, sx, s1, s2, s3, rapp, dx, d1, d2, d3, tempo))
        << c.nome;
    // Each 50 m is one cell, offset by one: 2550 gives 2550 / 50 + 1 = 52, and 108600 gives 2173,
    // inside the 200000 m grid.
    const int32_t i = c.posizione / 50 + 1;
    ASSERT_EQ(m.celle[static_cast<size_t>(i)].tipo, tipo_segnale) << c.nome;
    EXPECT_EQ(posizione_cella_dopo(i), c.posizione) << c.nome;
    const valori_segnale v = valori_di_segnale(m.celle[static_cast<size_t>(i)]);
    EXPECT_EQ(v.sx, c.sx) << c.nome;
    EXPECT_EQ(v.s1, c.s1) << c.nome;
    EXPECT_EQ(v.s2, c.s2) << c.nome;
    EXPECT_EQ(v.s3, c.s3) << c.nome;
    EXPECT_EQ(v.rapp, c.rapp) << c.nome;
    EXPECT_EQ(v.dx, c.dx) << c.nome;
    EXPECT_EQ(v.d1, c.d1) << c.nome;
    EXPECT_EQ(v.d2, c.d2) << c.nome;
    EXPECT_EQ(v.d3, c.d3) << c.nome;
    // The time is checked against what the cell holds, not against the tempo passed in.
    EXPECT_EQ(v.tempo, c.tempo_in_cella) << c.nome;
  }
}

TEST(ValoriTestoTest, ASlowDownAndACodePointComeBackAtTheirTextPositions) {
  modello m = griglia(20000);
  int32_t v = 30, l = 1000, f_tt = 1, d_v = 0;
  // The start at 10000 m falls in cell 10000 / 50 + 1 = 201, and its end 1000 m on is 20 cells
  // later, at 221.
  ASSERT_FALSE(memo_rallentamento(m, 10000, v, l, f_tt, 1, d_v));
  ASSERT_EQ(m.celle[201].tipo, tipo_inizio_rallentamento);
  ASSERT_EQ(m.celle[221].tipo, tipo_fine_rallentamento);
  EXPECT_EQ(posizione_cella_dopo(201), 10000);
  EXPECT_EQ(posizione_cella_dopo(221) - posizione_cella_dopo(201), 1000);

  ASSERT_FALSE(memo_punto_codice(m, 5300, 270));
  ASSERT_EQ(m.celle[106].tipo, tipo_codice);
  // The code point is checked with posizione_cella, not posizione_cella_dopo: its 5300 m is cell
  // 106, with no offset of one.
  EXPECT_EQ(posizione_cella(106), 5300);
}
