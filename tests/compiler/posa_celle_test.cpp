/*
 * Tests the placing helpers. indice_cella rounds position / 50 + offset with halves to even, and
 * cella_disponibile accepts in-grid cells that are empty or scenery. bassi_16 and bassi_8 keep the
 * low bits, and the position functions turn an index back into a position.
 */
#include "compiler/posa_celle.h"

#include <gtest/gtest.h>

TEST(PosaCelleTest, IndexRoundsHalvesToEven) {
  const struct {
    int64_t posizione;
    double scarto;
    int64_t atteso;
  } casi[] = {{2550, 1.0, 52}, {5300, 0.0, 106}, {325, 1.0, 8},  {375, 0.0, 8},
              {325, 0.0, 6},   {-75, 1.0, 0},    {-80, 1.0, -1}, {INT32_MAX, 1.0, 42949674}};
  // 325/50 + 1 = 7.5 → 8, 325/50 = 6.5 → 6, −75/50 + 1 = −0.5 → 0 and −80/50 + 1 = −0.6 → −1. The
  // 64-bit position takes INT32_MAX to 42949674.
  for (const auto& c : casi) {
    EXPECT_EQ(indice_cella(c.posizione, c.scarto), c.atteso) << c.posizione << " " << c.scarto;
  }
}

TEST(PosaCelleTest, OnlyFreeCellsInsideTheGridAreAvailable) {
  modello m;
  dimensiona(m, 0);  // cells 0 to 140
  m.celle[3].tipo = tipo_montagna;
  m.celle[4].tipo = tipo_segnale;
  EXPECT_TRUE(cella_disponibile(m, 0));
  EXPECT_TRUE(cella_disponibile(m, 3));
  EXPECT_FALSE(cella_disponibile(m, 4));
  EXPECT_TRUE(cella_disponibile(m, 140));
  EXPECT_FALSE(cella_disponibile(m, 141));
  EXPECT_FALSE(cella_disponibile(m, -1));
}

TEST(PosaCelleTest, NarrowFieldsKeepTheLowBits) {
  EXPECT_EQ(bassi_16(40003), -25533);
  EXPECT_EQ(bassi_16(-1), -1);
  EXPECT_EQ(bassi_16(65536 + 7), 7);
  // 300 − 256 = 44, and −1 becomes 255 because the byte is unsigned.
  EXPECT_EQ(bassi_8(300), 44);
  EXPECT_EQ(bassi_8(-1), 255);
  EXPECT_EQ(bassi_8(101), 101);
}

TEST(PosaCelleTest, ATextPositionComesBackFromItsCellIndex) {
  const struct {
    const char* nome;
    int32_t posizione;
    double scarto;
  } casi[] = {{"signal of the carried texts", 2550, 1.0},
              {"slow-down start", 10000, 1.0},
              {"slow-down end 1000 m further", 11000, 1.0},
              {"object at the route's start", 0, 1.0},
              {"code point", 5300, 0.0},
              {"code point at the route's start", 0, 0.0}};
  for (const auto& c : casi) {
    const auto i = static_cast<int32_t>(indice_cella(c.posizione, c.scarto));
    // posizione_cella_dopo undoes the offset-1 index and posizione_cella the offset-0 one: 201 →
    // 10000 and 106 → 5300.
    EXPECT_EQ(c.scarto == 1.0 ? posizione_cella_dopo(i) : posizione_cella(i), c.posizione)
        << c.nome;
  }
}
