/*
 * Checks memo_punto_codice(m, metres, value). It marks the cell at metres / 50 as a code point:
 * 5300 m gives cell 106, and 300 m gives cell 6. It refuses a cell that already holds an object or
 * that lies outside the grid. It stores the value only when the value is above zero.
 */
#include "compiler/punto_codice.h"

#include <gtest/gtest.h>

#include "support/griglia.h"

TEST(PuntoCodiceTest, ValueAboveZeroGivesType12) {
  modello m = griglia(10000);
  EXPECT_TRUE(memo_punto_codice(m, 5300, 270));
  EXPECT_EQ(m.celle[106].tipo, tipo_codice);
  EXPECT_EQ(m.celle[106].valore_1, 270);
}

TEST(PuntoCodiceTest, ZeroOrBelowGivesType13AndLeavesTheValue) {
  for (int32_t valore : {0, -5}) {
    modello m = griglia(0);
    m.celle[6].tipo = tipo_montagna;
    m.celle[6].valore_1 = 7;
    EXPECT_TRUE(memo_punto_codice(m, 300, valore));
    EXPECT_EQ(m.celle[6].tipo, tipo_codice_nullo);
    EXPECT_EQ(m.celle[6].valore_1, 7);
  }
}

TEST(PuntoCodiceTest, TakenOrMissingCellRefuses) {
  modello m = griglia(0);
  m.celle[6].tipo = tipo_segnale;
  m.celle[6].valore_1 = 42;
  EXPECT_FALSE(memo_punto_codice(m, 300, 280));
  EXPECT_EQ(m.celle[6].tipo, tipo_segnale);
  EXPECT_EQ(m.celle[6].valore_1, 42);
  EXPECT_FALSE(memo_punto_codice(m, 7050, 280));
  EXPECT_FALSE(memo_punto_codice(m, -50, 280));
  EXPECT_TRUE(memo_punto_codice(m, 7000, 280));
  EXPECT_EQ(m.celle[140].tipo, tipo_codice);
}

TEST(PuntoCodiceTest, ValueKeepsItsLow16Bits) {
  modello m = griglia(0);
  EXPECT_TRUE(memo_punto_codice(m, 300, 70000));
  // 70000 does not fit in 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(m.celle[6].valore_1, 4464);
}
