/*
 * Checks memo_cartello, which places a board in the grid cell nearest position / 50 + 1 and stores
 * its text in a record of m.tabella. The record is chosen by prossima, which counts down from
 * voce_primo_cartello. The cases cover records filled from 80 downward, a marker cell being
 * overwritten, a cell already holding a board or lying outside the grid, and the records running
 * out. Each failing call here returns a guasto and leaves prossima and the records untouched.
 */
#include "compiler/memo_cartello.h"

#include <gtest/gtest.h>

#include <string>

#include "model/codici_errore.h"
#include "support/guasti.h"

TEST(MemoCartelloTest, BoardTextsFillTheRecordsFromEightyDown) {
  modello m;
  dimensiona(m, 0);
  int32_t prossima = voce_primo_cartello;
  // 1050 / 50 + 1 = 22, so the board goes in cell 22, and 2000 gives 41. The cell's valore_1 holds
  // the record number.
  ASSERT_EQ(codice_di(memo_cartello(m, prossima, 1050, "( DOPPIO  ) ( BIVIO  ) (NOMENTANO)")), 0);
  ASSERT_EQ(codice_di(memo_cartello(m, prossima, 2000, "(SETTEBAGNI)")), 0);
  EXPECT_EQ(prossima, 78);
  EXPECT_EQ(m.celle[22].tipo, tipo_cartello);
  EXPECT_EQ(m.celle[22].valore_1, 80);
  EXPECT_EQ(m.celle[41].valore_1, 79);
  EXPECT_EQ(m.tabella[80].nome, "( DOPPIO  ) ( BIVIO  ) (NOMENTANO)");
  EXPECT_EQ(m.tabella[79].nome, "(SETTEBAGNI)");
}

TEST(MemoCartelloTest, AMarkerIsReplacedAndATakenCellGives6WithThePosition) {
  modello m;
  dimensiona(m, 0);
  m.celle[24].tipo = tipo_montagna;
  int32_t prossima = voce_primo_cartello;
  // 1125 / 50 + 1 = 23.5 rounds to the even 24. 1150 then gives 24 exactly, the cell just taken.
  ASSERT_EQ(codice_di(memo_cartello(m, prossima, 1125, "A")), 0);
  EXPECT_EQ(m.celle[24].tipo, tipo_cartello);
  const std::optional<guasto> g = memo_cartello(m, prossima, 1150, "B");
  ASSERT_EQ(codice_di(g), errore_cartello_occupato);
  EXPECT_EQ(g->posizione, 1150);
  EXPECT_EQ(g->ostacolo.indice, 24);
  EXPECT_EQ(g->ostacolo.contenuto.tipo, tipo_cartello);
  EXPECT_EQ(g->ostacolo.nome, "A");
  EXPECT_EQ(prossima, 79);
  EXPECT_EQ(m.tabella[79].nome, "");

  modello fuori;
  dimensiona(fuori, 0);
  prossima = voce_primo_cartello;
  // -200 / 50 + 1 = -3, which is outside the grid. It is reported with the same code and the index
  // it would have had.
  const std::optional<guasto> h = memo_cartello(fuori, prossima, -200, "C");
  ASSERT_EQ(codice_di(h), errore_cartello_occupato);
  EXPECT_EQ(h->posizione, -200);
  EXPECT_EQ(h->ostacolo.tipo, intralcio::genere::fuori_griglia);
  EXPECT_EQ(h->ostacolo.indice, -3);
}

TEST(MemoCartelloTest, TheBoardThatWouldTakeRecordOneGives104) {
  modello m;
  dimensiona(m, 10000);
  int32_t prossima = voce_primo_cartello;
  // Seventy-nine boards take records 80 down to 2, each at its own cell n × 100 / 50 + 1.
  for (int n = 0; n < 79; ++n) {
    ASSERT_EQ(codice_di(memo_cartello(m, prossima, n * 100, std::to_string(n))), 0) << n;
  }
  EXPECT_EQ(prossima, 1);
  EXPECT_EQ(m.tabella[2].nome, "78");
  // Record 1 would be next, so the call fails without marking cell 181 or writing records 1 and 0.
  const std::optional<guasto> g = memo_cartello(m, prossima, 9000, "troppi");
  ASSERT_EQ(codice_di(g), errore_troppi_cartelli);
  EXPECT_EQ(g->posizione, 9000);
  EXPECT_EQ(m.celle[181].tipo, tipo_vuoto);
  EXPECT_EQ(m.tabella[1].nome, "");
  EXPECT_EQ(m.tabella[0].nome, "");
  EXPECT_EQ(prossima, 1);
}
