/*
 * Checks memo_indicatori_v_max, which places the speed boards at the cell nearest position / 50 +
 * 1, with halves going to even. It packs the eight values into the cell's four 16-bit fields. Each
 * of the first three fields pairs vas with vad, vbs with vbd and vcs with vcd as first × 20 +
 * second / 5. The fourth packs strisces × 10 + strisced. A marker cell is replaced, while an
 * occupied or out-of-grid cell returns errore_indicatori_occupati and leaves the cell and
 * m.codice_errore untouched.
 */
#include "compiler/memo_indicatori_v_max.h"

#include <gtest/gtest.h>

#include "model/codici_errore.h"
#include "support/guasti.h"

namespace {

// Bundles the arguments so each case lists the eight values in the order the function takes them.
struct valori {
  int32_t vas, vbs, vcs, strisces, vad, vbd, vcd, strisced;
};

std::optional<guasto> indicatori(modello& m, int32_t posizione, valori v) {
  return memo_indicatori_v_max(m, posizione, v.vas, v.vbs, v.vcs, v.strisces, v.vad, v.vbd, v.vcd,
                               v.strisced);
}

}  // namespace

TEST(MemoIndicatoriVMaxTest, TheCarriedBoardsPackTheirSpeeds) {
  modello m;
  dimensiona(m, 0);
  // 85 × 20 + 85 / 5 = 1717, and likewise 1818 and 1919. The stripes give 0 × 10 + 0 = 0.
  EXPECT_EQ(codice_di(indicatori(m, 1050, {85, 90, 95, 0, 85, 90, 95, 0})), 0);
  const cella& c = m.celle[22];
  EXPECT_EQ(c.tipo, tipo_indicatori_v_max);
  EXPECT_EQ(c.valore_1, 1717);
  EXPECT_EQ(c.valore_2, 1818);
  EXPECT_EQ(c.valore_3, 1919);
  EXPECT_EQ(c.valore_4, 0);

  // 100 × 20 + 0 = 2000 and 120 × 20 = 2400. The stripes give 2 × 10 + 3 = 23.
  EXPECT_EQ(codice_di(indicatori(m, 2000, {100, 110, 120, 2, 0, 0, 0, 3})), 0);
  EXPECT_EQ(m.celle[41].valore_1, 2000);
  EXPECT_EQ(m.celle[41].valore_3, 2400);
  EXPECT_EQ(m.celle[41].valore_4, 23);
}

TEST(MemoIndicatoriVMaxTest, TheObjectCellRoundsHalvesToEven) {
  const struct {
    int32_t posizione, cella;
  } casi[] = {{1050, 22}, {1075, 22}, {1125, 24}, {-50, 0}};
  // 1050 gives 22 and 1075 gives 22.5, which rounds to 22. 1125 gives 23.5, which rounds to 24,
  // and -50 gives 0.
  for (const auto& c : casi) {
    modello m;
    dimensiona(m, 0);
    EXPECT_EQ(codice_di(indicatori(m, c.posizione, {1, 1, 1, 1, 0, 0, 0, 0})), 0);
    EXPECT_EQ(m.celle[c.cella].tipo, tipo_indicatori_v_max) << c.posizione;
  }
}

TEST(MemoIndicatoriVMaxTest, AMarkerIsReplacedAndATakenCellGives21) {
  modello m;
  dimensiona(m, 0);
  m.celle[22].tipo = tipo_montagna;
  EXPECT_EQ(codice_di(indicatori(m, 1050, {1, 2, 3, 4, 0, 0, 0, 0})), 0);
  EXPECT_EQ(m.celle[22].tipo, tipo_indicatori_v_max);
  // 1070 gives 22.4, which rounds to 22, the cell just filled. Its first value stays 1 × 20 + 0 =
  // 20.
  const std::optional<guasto> g = indicatori(m, 1070, {9, 9, 9, 9, 0, 0, 0, 0});
  ASSERT_EQ(codice_di(g), errore_indicatori_occupati);
  EXPECT_EQ(g->posizione, 1070);
  EXPECT_EQ(g->ostacolo.indice, 22);
  EXPECT_EQ(g->ostacolo.contenuto.tipo, tipo_indicatori_v_max);
  EXPECT_EQ(m.codice_errore, 0);  // the reader records it
  EXPECT_EQ(m.celle[22].valore_1, 20);
}

TEST(MemoIndicatoriVMaxTest, ACellOutsideTheGridGives21) {
  // -100 gives cell -1 and 7000 gives 141, both outside cells 0 to 140; 2000000000 lies far past
  // them. Each reports the grid's last cell.
  for (int32_t posizione : {-100, 7000, 2000000000}) {
    modello m;
    dimensiona(m, 0);  // cells 0 to 140
    const std::optional<guasto> g = indicatori(m, posizione, {1, 1, 1, 1, 0, 0, 0, 0});
    ASSERT_EQ(codice_di(g), errore_indicatori_occupati) << posizione;
    EXPECT_EQ(g->ostacolo.tipo, intralcio::genere::fuori_griglia) << posizione;
    EXPECT_EQ(g->ostacolo.ultima_cella, 140) << posizione;
  }
}

TEST(MemoIndicatoriVMaxTest, PackedValuesKeepTheirLow16Bits) {
  modello m;
  dimensiona(m, 0);
  // 1700 × 20 = 34000 wraps down by 65536. 1637 × 20 + 95 / 5 = 32759 fits. −1700 × 20 = −34000
  // wraps up by 65536, and 7000 × 10 + 5 = 70005 wraps down.
  EXPECT_EQ(codice_di(indicatori(m, 1050, {1700, 1637, -1700, 7000, 0, 95, 0, 5})), 0);
  const cella& c = m.celle[22];
  EXPECT_EQ(c.valore_1, 34000 - 65536);
  EXPECT_EQ(c.valore_2, 32759);
  EXPECT_EQ(c.valore_3, -34000 + 65536);
  EXPECT_EQ(c.valore_4, 70005 - 65536);
}
