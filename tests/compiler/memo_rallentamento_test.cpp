/*
 * Tests memo_rallentamento, which lays a slow-down as start and end cells at x and x + l, placed
 * at round(position / 50 + 1) (10000 → 201, 11000 → 221). It also lays a warning board and up to
 * four pre-warning cells before the start. The board, start and end cells are all checked before
 * any is written. The pre-warning cells are then all checked before any of them is written, and
 * each refusal has its own code. Scenery cells count as free. The struct holds default arguments,
 * so each test changes only the one it needs.
 */
#include "compiler/memo_rallentamento.h"

#include <gtest/gtest.h>

#include "model/codici_errore.h"
#include "support/griglia.h"
#include "support/guasti.h"

namespace {

struct rallentamento {
  int32_t x = 10000;
  int32_t v = 60, l = 1000, f_tt = 3, f_ta = 1, d_v = 0;

  std::optional<guasto> posa(modello& m) { return memo_rallentamento(m, x, v, l, f_tt, f_ta, d_v); }
};

// Checks the type and three values of one cell and tags each failure with the cell's role.
void controlla(const cella& c, uint8_t tipo, int16_t v1, int16_t v2, int16_t v3, const char* dove) {
  EXPECT_EQ(c.tipo, tipo) << dove;
  EXPECT_EQ(c.valore_1, v1) << dove;
  EXPECT_EQ(c.valore_2, v2) << dove;
  EXPECT_EQ(c.valore_3, v3) << dove;
}

}  // namespace

TEST(MemoRallentamentoTest, StartEndWarningAndPreWarningCells) {
  modello m = griglia(10000);
  rallentamento r;
  EXPECT_EQ(codice_di(r.posa(m)), 0);
  // Start and end both carry v, d_v and f_tt; the board carries v and d_v but no f_tt.
  controlla(m.celle[201], tipo_inizio_rallentamento, 60, 0, 3, "start");
  controlla(m.celle[221], tipo_fine_rallentamento, 60, 0, 3, "end");
  controlla(m.celle[177], tipo_avviso_rallentamento, 60, 0, 0, "warning");
  // Pre-warning k+1 sits k cells before cell 176, so cells 176, 175, 174 and 173 hold 1 to 4,
  // while 172 and 178 stay empty.
  for (int k = 0; k <= 3; ++k) {
    controlla(m.celle[176 - k], tipo_preavviso_rallentamento, static_cast<int16_t>(k + 1), 0, 0,
              "pre-warning");
  }
  EXPECT_EQ(m.celle[172].tipo, tipo_vuoto);
  EXPECT_EQ(m.celle[178].tipo, tipo_vuoto);
}

TEST(MemoRallentamentoTest, SecondSpeedGoesWhereverItIsNotZero) {
  modello m = griglia(10000);
  rallentamento r;
  r.d_v = 40;
  EXPECT_EQ(codice_di(r.posa(m)), 0);
  controlla(m.celle[201], tipo_inizio_rallentamento, 60, 40, 3, "start");
  controlla(m.celle[221], tipo_fine_rallentamento, 60, 40, 3, "end");
  controlla(m.celle[177], tipo_avviso_rallentamento, 60, 40, 0, "warning");
  for (int k = 0; k <= 3; ++k) {
    const auto n = static_cast<int16_t>(k + 1);
    // With d_v not zero, each pre-warning repeats its ordinal in valore_2 as well.
    controlla(m.celle[176 - k], tipo_preavviso_rallentamento, n, n, 0, "pre-warning");
  }
}

TEST(MemoRallentamentoTest, NoPreWarningCellsWithoutTheFlag) {
  modello m = griglia(10000);
  rallentamento r;
  // f_ta at zero drops the pre-warning cells but still lays the board.
  r.f_ta = 0;
  EXPECT_EQ(codice_di(r.posa(m)), 0);
  EXPECT_EQ(m.celle[177].tipo, tipo_avviso_rallentamento);
  for (int i = 173; i <= 176; ++i) EXPECT_EQ(m.celle[i].tipo, tipo_vuoto) << i;
}

TEST(MemoRallentamentoTest, WarningBoardOnlyBeyond1500Metres) {
  modello m = griglia(10000);
  rallentamento r;
  // At x = 1500 no board is laid: start is 1500/50 + 1 = 31 and end is 2500/50 + 1 = 51. At 1550
  // the board is at (1550 − 1200)/50 + 1 = 8 and the pre-warnings run from 7 down to 4.
  r.x = 1500;
  EXPECT_EQ(codice_di(r.posa(m)), 0);
  EXPECT_EQ(m.celle[31].tipo, tipo_inizio_rallentamento);
  EXPECT_EQ(m.celle[51].tipo, tipo_fine_rallentamento);
  for (int i = 0; i <= 30; ++i) EXPECT_EQ(m.celle[i].tipo, tipo_vuoto) << i;

  modello n = griglia(10000);
  r.x = 1550;
  EXPECT_EQ(codice_di(r.posa(n)), 0);
  EXPECT_EQ(n.celle[8].tipo, tipo_avviso_rallentamento);
  EXPECT_EQ(n.celle[7].tipo, tipo_preavviso_rallentamento);
  EXPECT_EQ(n.celle[4].tipo, tipo_preavviso_rallentamento);
}

TEST(MemoRallentamentoTest, TakenCellsRefuseWithTheirOwnCodes) {
  const struct {
    int cella_presa;
    int32_t codice;
    bool scritto;  // start, end and warning cells written before the refusal
  } casi[] = {
      {177, 17, false}, {201, 18, false}, {221, 19, false}, {176, 20, true}, {173, 20, true}};
  for (const auto& c : casi) {
    modello m = griglia(10000);
    m.celle[c.cella_presa].tipo = tipo_segnale;
    rallentamento r;
    const std::optional<guasto> g = r.posa(m);
    ASSERT_EQ(codice_di(g), c.codice) << c.cella_presa;
    // The fault reports the slow-down's x, not the position of the taken cell.
    EXPECT_EQ(g->posizione, 10000) << c.cella_presa;
    EXPECT_EQ(g->ostacolo.indice, c.cella_presa) << c.cella_presa;
    EXPECT_EQ(g->ostacolo.contenuto.tipo, tipo_segnale) << c.cella_presa;
    const uint8_t atteso_inizio = c.scritto ? tipo_inizio_rallentamento : tipo_vuoto;
    if (c.cella_presa != 201) {
      EXPECT_EQ(m.celle[201].tipo, atteso_inizio) << c.cella_presa;
    }
    if (c.cella_presa != 177) {
      EXPECT_EQ(m.celle[177].tipo, c.scritto ? tipo_avviso_rallentamento : tipo_vuoto)
          << c.cella_presa;
    }
    EXPECT_EQ(m.celle[174].tipo, tipo_vuoto) << c.cella_presa;
  }
}

TEST(MemoRallentamentoTest, SceneryMarkersDoNotRefuse) {
  modello m = griglia(10000);
  for (int i : {177, 201, 221, 176, 173}) m.celle[i].tipo = tipo_montagna;
  rallentamento r;
  EXPECT_EQ(codice_di(r.posa(m)), 0);
  // Scenery cells are overwritten, so cell 173 ends up as the fourth pre-warning.
  EXPECT_EQ(m.celle[173].tipo, tipo_preavviso_rallentamento);
}

TEST(MemoRallentamentoTest, FirstPreWarningCellOnItsOwnBoard) {
  // (x - 1200) / 50 = 7.5: the board and the first pre-warning cell are both 8.
  modello m = griglia(10000);
  rallentamento r;
  r.x = 1575;
  // The first pre-warning cell is the board itself, so the call refuses with 20 and no pre-warning
  // is written, cell 7 included.
  EXPECT_EQ(codice_di(r.posa(m)), 20);
  EXPECT_EQ(m.celle[8].tipo, tipo_avviso_rallentamento);
  EXPECT_EQ(m.celle[7].tipo, tipo_vuoto);
}

TEST(MemoRallentamentoTest, CellsOutsideTheGridRefuse) {
  const struct {
    int32_t x;
    int32_t l;
    int32_t codice;
  } casi[] = {{10000, 7000, 19}, {10000, -20000, 19}, {-1000, 100, 18}, {2000000000, 0, 17}};
  for (const auto& c : casi) {
    modello m = griglia(10000);
    rallentamento r;
    r.x = c.x;
    r.l = c.l;
    const std::optional<guasto> g = r.posa(m);
    ASSERT_EQ(codice_di(g), c.codice) << c.x << " " << c.l;
    EXPECT_EQ(g->ostacolo.tipo, intralcio::genere::fuori_griglia) << c.x << " " << c.l;
    EXPECT_EQ(m.celle[201].tipo, tipo_vuoto);
    EXPECT_EQ(m.celle[177].tipo, tipo_vuoto);
  }
}

TEST(MemoRallentamentoTest, ValuesKeepTheirLow16Bits) {
  modello m = griglia(10000);
  rallentamento r;
  r.v = 70000;
  r.f_tt = -70000;
  r.d_v = 65536;  // not 0, though its low bits are
  EXPECT_EQ(codice_di(r.posa(m)), 0);
  // 70000 and -70000 keep ±4464 in valore_1 and valore_3. d_v = 65536 stores 0 in valore_2, yet
  // being nonzero it still turns on the pre-warning ordinals.
  controlla(m.celle[201], tipo_inizio_rallentamento, 4464, 0, -4464, "start");
  EXPECT_EQ(m.celle[176].valore_2, 1);
}
