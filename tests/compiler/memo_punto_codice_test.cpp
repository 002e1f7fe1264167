/*
 * Tests memo_punto_codice, which puts a code point in the cell at round(position / 50) with no
 * offset (5300 → 106, 300 → 6). A value above zero is stored as its low 16 bits; zero or below
 * changes only the type to the null code.
 */
#include "compiler/memo_punto_codice.h"

#include <gtest/gtest.h>

#include "model/codici_errore.h"
#include "support/griglia.h"
#include "support/guasti.h"

TEST(MemoPuntoCodiceTest, ValueAboveZeroGivesType12) {
  modello m = griglia(10000);
  EXPECT_EQ(codice_di(memo_punto_codice(m, 5300, 270)), 0);
  EXPECT_EQ(m.celle[106].tipo, tipo_codice);
  EXPECT_EQ(m.celle[106].valore_1, 270);
}

TEST(MemoPuntoCodiceTest, ZeroOrBelowGivesType13AndLeavesTheValue) {
  for (int32_t valore : {0, -5}) {
    modello m = griglia(0);
    m.celle[6].tipo = tipo_montagna;
    m.celle[6].valore_1 = 7;
    // The old valore_1 of 7 must survive, since a null code rewrites the type alone.
    EXPECT_EQ(codice_di(memo_punto_codice(m, 300, valore)), 0);
    EXPECT_EQ(m.celle[6].tipo, tipo_codice_nullo);
    EXPECT_EQ(m.celle[6].valore_1, 7);
  }
}

TEST(MemoPuntoCodiceTest, TakenOrMissingCellRefuses) {
  modello m = griglia(0);
  m.celle[6].tipo = tipo_segnale;
  m.celle[6].valore_1 = 42;
  // A refusal reports the position asked for and a copy of the taken cell, whose type and value
  // stay unchanged.
  const std::optional<guasto> g = memo_punto_codice(m, 300, 280);
  ASSERT_EQ(codice_di(g), errore_punto_codice_occupato);
  EXPECT_EQ(g->posizione, 300);
  EXPECT_EQ(g->ostacolo.indice, 6);
  EXPECT_EQ(g->ostacolo.contenuto.valore_1, 42);
  EXPECT_EQ(m.celle[6].tipo, tipo_segnale);
  EXPECT_EQ(m.celle[6].valore_1, 42);
  // With griglia(0) the last cell is 140. So 7050 → 141 and -50 → -1 refuse with the same code as
  // a taken cell, while 7000 → 140 is accepted.
  EXPECT_EQ(codice_di(memo_punto_codice(m, 7050, 280)), errore_punto_codice_occupato);
  EXPECT_EQ(codice_di(memo_punto_codice(m, -50, 280)), errore_punto_codice_occupato);
  EXPECT_EQ(codice_di(memo_punto_codice(m, 7000, 280)), 0);
  EXPECT_EQ(m.celle[140].tipo, tipo_codice);
}

TEST(MemoPuntoCodiceTest, ValueKeepsItsLow16Bits) {
  modello m = griglia(0);
  EXPECT_EQ(codice_di(memo_punto_codice(m, 300, 70000)), 0);
  // 70000 − 65536 = 4464.
  EXPECT_EQ(m.celle[6].valore_1, 4464);
}
