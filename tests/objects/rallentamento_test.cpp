/*
 * Checks rallentamenti_in_celle, which reads slow-downs back from the cells that
 * memo_rallentamento writes on the test scenario. It also covers the case where a stop cell is
 * later written over one of those cells. The caller's sotto_fermata set receives the cells found
 * under a stop cell, and a cell already in it is not read as part of a slow-down. Cells that no
 * start explains come back in non_spiegate.
 */
#include "objects/rallentamento.h"

#include <gtest/gtest.h>

#include "compiler/memo_rallentamento.h"
#include "support/scenario_di_prova.h"

namespace {

// A station's stop cell placed over cell i, as its placement writes it.
void fermata_su(modello& m, int32_t i) {
  // Only the type and valore_1 are overwritten; the cell's other values stay as the slow-down
  // wrote them.
  m.celle[static_cast<size_t>(i)].tipo = tipo_fermata;
  m.celle[static_cast<size_t>(i)].valore_1 = 1;
}

}  // namespace

TEST(RallentamentoTest, ASlowDownIsReadFromTheCellsItsPlacementLeftEvenUnderAStopCell) {
  // x = 4500 m: start cell 91, end 97, warning board 67, pre-warning cells
  // 66 down to 63.
  struct caso {
    const char* nome;
    int32_t x, f_ta, d_v;
    std::optional<int32_t> coperta;  // a stop cell placed over it afterwards
    bool con_fine;
    std::optional<int32_t> avviso;
    size_t preavvisi;
    bool intero;
  };
  // With l = 300 the end lies 300 / 50 = 6 cells after start 91, at 97. Every case with a covering
  // stop cell uses a d_v of 2. With f_ta of 0, no pre-warning cells are expected and
  // preavviso_intero is false.
  const caso casi[] = {
      {"board and pre-warning cells", 4500, 1, 0, std::nullopt, true, 67, 4, true},
      {"board only", 4500, 0, 0, std::nullopt, true, 67, 0, false},
      {"starts before 1500 m: no board", 1000, 1, 0, std::nullopt, true, std::nullopt, 0, false},
      {"no end cell after the start", 4500, 1, 0, 97, false, 67, 4, true},
      {"start under a stop cell", 4500, 1, 2, 91, true, 67, 4, true},
      {"end under a stop cell", 4500, 1, 2, 97, true, 67, 4, true},
      {"warning board under a stop cell", 4500, 1, 2, 67, true, 67, 4, true},
      {"a pre-warning cell under a stop cell", 4500, 1, 2, 65, true, 67, 4, true},
  };
  for (const caso& c : casi) {
    modello m = scenario_di_prova();
    int32_t v = 30, l = 300, f_tt = 4, d_v = c.d_v;
    ASSERT_FALSE(memo_rallentamento(m, c.x, v, l, f_tt, c.f_ta, d_v)) << c.nome;
    if (c.coperta) {
      // Without d_v the end keeps nothing to tell it by: it is lost.
      if (c.con_fine) {
        fermata_su(m, *c.coperta);
      } else {
        // Here the end cell is cleared outright rather than covered, so the slow-down is read with
        // no end and nothing goes into sotto_fermata.
        m.celle[static_cast<size_t>(*c.coperta)].tipo = tipo_vuoto;
      }
    }
    std::set<int64_t> sotto_fermata;
    const rallentamenti_letti r = rallentamenti_in_celle(m.celle, sotto_fermata);
    ASSERT_EQ(r.rallentamenti.size(), 1u) << c.nome;
    const rallentamento_in_celle& x = r.rallentamenti[0];
    EXPECT_EQ(x.inizio, c.x / 50 + 1) << c.nome;
    EXPECT_EQ(x.fine.has_value(), c.con_fine) << c.nome;
    EXPECT_EQ(x.avviso, c.avviso) << c.nome;
    EXPECT_EQ(x.preavvisi.size(), c.preavvisi) << c.nome;
    EXPECT_EQ(x.preavviso_intero, c.intero) << c.nome;
    // valore_3 carries the f_tt of 4 given to the placement, whatever the case.
    EXPECT_EQ(x.valori.valore_3, 4) << c.nome;
    EXPECT_TRUE(r.non_spiegate.empty()) << c.nome;
    // A cell is added only when a stop cell really covers a slow-down cell.
    EXPECT_EQ(sotto_fermata.size(), c.coperta && c.con_fine ? 1u : 0u) << c.nome;
  }
}

TEST(RallentamentoTest, AStopCellKnownToHideAnotherObjectStandsForNoSlowDownCell) {
  modello m = scenario_di_prova();
  int32_t v = 30, l = 300, f_tt = 4, d_v = 0;
  ASSERT_FALSE(memo_rallentamento(m, 4500, v, l, f_tt, 0, d_v));
  fermata_su(m, 97);
  // Cell 97 is already listed as hiding another object, so the stop cell over it is not taken for
  // the slow-down's end.
  std::set<int64_t> sotto_fermata = {97};
  const rallentamenti_letti r = rallentamenti_in_celle(m.celle, sotto_fermata);
  ASSERT_EQ(r.rallentamenti.size(), 1u);
  EXPECT_FALSE(r.rallentamenti[0].fine.has_value());
}

TEST(RallentamentoTest, CellsThatNoStartExplainsAreListed) {
  modello m = scenario_di_prova();
  int32_t v = 30, l = 300, f_tt = 4, d_v = 0;
  ASSERT_FALSE(memo_rallentamento(m, 4500, v, l, f_tt, 1, d_v));
  m.celle[91].tipo = tipo_vuoto;  // the start, gone with no stop cell standing for it
  std::set<int64_t> sotto_fermata;
  const rallentamenti_letti r = rallentamenti_in_celle(m.celle, sotto_fermata);
  EXPECT_TRUE(r.rallentamenti.empty());
  // With start 91 emptied, the pre-warning cells 63 to 66, the board at 67 and the end at 97 are
  // all left unexplained, listed in ascending order.
  EXPECT_EQ(r.non_spiegate, (std::vector<int32_t>{63, 64, 65, 66, 67, 97}));
}
