/*
 * Tests memo_cartello, which puts a name board into the cell for its position and its text into
 * the next record, counting down from record 80. It records a fault with the position when the
 * cell is taken, when the position is negative, or when record 1 would be needed.
 */
#include "compiler/cartelli.h"

#include <gtest/gtest.h>

#include <string>

#include "model/codici_errore.h"

TEST(CartelliTest, BoardTextsFillTheRecordsFromEightyDown) {
  modello m;
  dimensiona(m, 0);
  int32_t prossima = voce_primo_cartello;
  ASSERT_TRUE(memo_cartello(m, prossima, 1050, "( DOPPIO  ) ( BIVIO  ) (NOMENTANO)"));
  ASSERT_TRUE(memo_cartello(m, prossima, 2000, "(SETTEBAGNI)"));
  // The two boards used records 80 and 79; 1050 m lands in cell 22 and 2000 m in cell 41.
  EXPECT_EQ(prossima, 78);
  EXPECT_EQ(m.celle[22].tipo, tipo_cartello);
  EXPECT_EQ(m.celle[22].valore_1, 80);
  EXPECT_EQ(m.celle[41].valore_1, 79);
  EXPECT_EQ(m.tabella[80].nome, "( DOPPIO  ) ( BIVIO  ) (NOMENTANO)");
  EXPECT_EQ(m.tabella[79].nome, "(SETTEBAGNI)");
  EXPECT_EQ(m.codice_errore, 0);
}

TEST(CartelliTest, AMarkerIsReplacedAndATakenCellGives6WithThePosition) {
  modello m;
  dimensiona(m, 0);
  m.celle[24].tipo = tipo_montagna;
  int32_t prossima = voce_primo_cartello;
  ASSERT_TRUE(memo_cartello(m, prossima, 1125, "A"));
  EXPECT_EQ(m.celle[24].tipo, tipo_cartello);
  // 1125 m and 1150 m both reach cell 24, which now holds a board. The failure leaves the counter
  // at 79 and record 79 unnamed.
  EXPECT_FALSE(memo_cartello(m, prossima, 1150, "B"));
  EXPECT_EQ(m.codice_errore, 6);
  EXPECT_EQ(m.posizione_errore, 1150);
  EXPECT_EQ(prossima, 79);
  EXPECT_EQ(m.tabella[79].nome, "");

  modello fuori;
  dimensiona(fuori, 0);
  prossima = voce_primo_cartello;
  EXPECT_FALSE(memo_cartello(fuori, prossima, -200, "C"));
  EXPECT_EQ(fuori.codice_errore, 6);
  EXPECT_EQ(fuori.posizione_errore, -200);
}

TEST(CartelliTest, TheBoardThatWouldTakeRecordOneGives104) {
  modello m;
  dimensiona(m, 10000);
  int32_t prossima = voce_primo_cartello;
  for (int n = 0; n < 79; ++n) {
    ASSERT_TRUE(memo_cartello(m, prossima, n * 100, std::to_string(n))) << n;
  }
  // The 79 boards, at 0 to 7800 m, fill records 80 down to 2.
  EXPECT_EQ(prossima, 1);
  EXPECT_EQ(m.tabella[2].nome, "78");
  EXPECT_FALSE(memo_cartello(m, prossima, 9000, "troppi"));
  EXPECT_EQ(m.codice_errore, errore_troppi_cartelli);
  EXPECT_EQ(m.posizione_errore, 9000);
  EXPECT_EQ(m.celle[181].tipo, tipo_vuoto);
  EXPECT_EQ(m.tabella[1].nome, "");
  EXPECT_EQ(m.tabella[0].nome, "");
  EXPECT_EQ(prossima, 1);
}
