#include "compiler/completamento.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "output/file_binari.h"
#include "support/guasti.h"

namespace {

// A route of 10000 m: cells 0 to 340.
modello griglia() {
  modello m;
  dimensiona(m, 10000);
  return m;
}

void metti(modello& m, int32_t i, uint8_t tipo, int16_t valore_1 = 0) {
  m.celle[static_cast<size_t>(i)].tipo = tipo;
  m.celle[static_cast<size_t>(i)].valore_1 = valore_1;
}

// A slow-down from cell `inizio` to cell `fine` at the given speed.
void rallentamento(modello& m, int32_t inizio, int32_t fine, int16_t velocita) {
  metti(m, inizio, tipo_inizio_rallentamento, velocita);
  if (fine >= 0) metti(m, fine, tipo_fine_rallentamento, velocita);
}

// The cells from `da` to `a` that hold a code point of value 180.
std::vector<int32_t> codici_tra(const modello& m, int32_t da, int32_t a) {
  std::vector<int32_t> v;
  for (int32_t i = da; i <= a; ++i) {
    const cella& c = m.celle[static_cast<size_t>(i)];
    if (c.tipo == tipo_codice && c.valore_1 == 180) v.push_back(i);
  }
  return v;
}

const cella& a(const modello& m, int32_t i) {
  return m.celle[static_cast<size_t>(i)];
}

}  // namespace

TEST(CompletamentoTest, WithoutSlowDownsTheCellsStayUnchanged) {
  modello m = griglia();
  metti(m, 40, tipo_segnale, 21);
  metti(m, 39, tipo_codice, 270);
  metti(m, 60, tipo_fermata, 1);
  metti(m, 61, tipo_indicatori_v_max, 5);
  metti(m, 62, tipo_montagna);
  metti(m, 90, tipo_cartello, 80);
  const std::string prima = codifica_celle(m);
  completa_codici(m);
  EXPECT_EQ(codifica_celle(m), prima);
  EXPECT_EQ(m.codice_errore, 0);
}

TEST(CompletamentoTest, AnUnsizedGridIsLeftAlone) {
  modello m;
  completa_codici(m);
  EXPECT_TRUE(m.celle.empty());
  EXPECT_EQ(m.codice_errore, 0);
}

// A slow-down start at cell 8 has only its first window (cells 3, 2, 1).
TEST(CompletamentoTest, AStartAtCellEightUsesItsFirstWindowOnly) {
  {
    modello m = griglia();
    rallentamento(m, 8, 30, 120);
    for (int32_t i : {1, 2, 3}) metti(m, i, tipo_indicatori_v_max);
    completa_codici(m);
    EXPECT_EQ(m.codice_errore, 12);
    EXPECT_EQ(m.posizione_errore, 400);
    EXPECT_EQ(origine_ultimo(m), origine_errore::completamento);
    EXPECT_EQ(riga_ultimo(m), 0);
    EXPECT_EQ(codici_tra(m, 0, 7), std::vector<int32_t>{});
  }
  {
    modello m = griglia();
    rallentamento(m, 8, 30, 120);
    for (int32_t i : {2, 3}) metti(m, i, tipo_indicatori_v_max);
    completa_codici(m);
    EXPECT_EQ(m.codice_errore, 0);
    EXPECT_EQ(codici_tra(m, 0, 7), std::vector<int32_t>{1});
  }
}

TEST(CompletamentoTest, EachWindowBeforeAStartGetsOneCode) {
  struct caso {
    std::vector<int32_t> occupate;
    std::vector<int32_t> codici;
    int32_t codice_errore;
  };
  const caso casi[] = {
      {{}, {32, 39, 45}, 0},
      {{45}, {32, 39, 44}, 0},
      {{44, 45}, {32, 39, 43}, 0},
      // A full window records its fault; the later windows are still filled.
      {{43, 44, 45}, {32, 39}, 12},
      {{32, 38, 39}, {31, 37, 45}, 0},
  };
  for (const caso& k : casi) {
    modello m = griglia();
    rallentamento(m, 50, 60, 120);
    for (int32_t i : k.occupate) metti(m, i, tipo_segnale);
    completa_codici(m);
    std::vector<int32_t> codici = codici_tra(m, 0, 49);
    EXPECT_EQ(codici, k.codici);
    EXPECT_EQ(m.codice_errore, k.codice_errore);
    EXPECT_EQ(m.posizione_errore, k.codice_errore != 0 ? 2500 : 0);
  }
}

TEST(CompletamentoTest, ASignalBeforeAWarningBoardGetsACodeBeforeIt) {
  struct caso {
    uint8_t tipo_27;
    int16_t valore_27;
    uint8_t tipo_26;
    int16_t valore_26;
    int16_t atteso_27;
    int16_t atteso_26;
    int32_t codice_errore;
  };
  const caso casi[] = {
      {tipo_vuoto, 0, tipo_vuoto, 0, 180, 0, 0},
      {tipo_montagna, 0, tipo_vuoto, 0, 180, 0, 0},
      {tipo_indicatori_v_max, 0, tipo_vuoto, 0, 0, 180, 0},
      // Both taken, the nearer a code point: lowered to 180, never raised.
      {tipo_codice, 270, tipo_indicatori_v_max, 0, 180, 0, 0},
      {tipo_codice, 75, tipo_indicatori_v_max, 0, 75, 0, 0},
      {tipo_indicatori_v_max, 0, tipo_codice, 280, 0, 180, 0},
      {tipo_indicatori_v_max, 0, tipo_cartello, 0, 0, 0, 11},
  };
  for (const caso& k : casi) {
    modello m = griglia();
    metti(m, 30, tipo_avviso_rallentamento, 60);
    metti(m, 28, tipo_segnale, 21);
    metti(m, 27, k.tipo_27, k.valore_27);
    metti(m, 26, k.tipo_26, k.valore_26);
    completa_codici(m);
    EXPECT_EQ(a(m, 27).valore_1, k.atteso_27);
    EXPECT_EQ(a(m, 26).valore_1, k.atteso_26);
    EXPECT_EQ(m.codice_errore, k.codice_errore);
    EXPECT_EQ(m.posizione_errore, k.codice_errore != 0 ? 1400 : 0);
  }
}

TEST(CompletamentoTest, EverySignalWithinTwentyCellsOfTheBoardDownToCellThreeIsTreated) {
  modello m = griglia();
  metti(m, 23, tipo_avviso_rallentamento, 60);
  for (int32_t i : {22, 10, 3, 2}) metti(m, i, tipo_segnale);
  completa_codici(m);
  EXPECT_EQ(codici_tra(m, 0, 23), (std::vector<int32_t>{1, 9, 21}));

  modello lontano = griglia();
  metti(lontano, 50, tipo_avviso_rallentamento, 60);
  metti(lontano, 29, tipo_segnale);
  metti(lontano, 30, tipo_segnale);
  completa_codici(lontano);
  // Only the signal at 30 is treated; 29 is 21 cells before the board.
  EXPECT_EQ(codici_tra(lontano, 0, 49), std::vector<int32_t>{28});
}

TEST(CompletamentoTest, CodesThroughASlowDownOnlyBelowOneHundredTen) {
  struct caso {
    int16_t velocita;
    std::vector<int32_t> codici;
  };
  const caso casi[] = {
      {110, {}},
      {109, {108, 116}},
      {30, {108, 116}},
  };
  for (const caso& k : casi) {
    modello m = griglia();
    rallentamento(m, 100, 120, k.velocita);
    completa_codici(m);
    EXPECT_EQ(codici_tra(m, 100, 140), k.codici) << k.velocita;
    EXPECT_EQ(m.codice_errore, 0);
  }
}

TEST(CompletamentoTest, ACodeThroughASlowDownMovesOneCellWhereTaken) {
  struct caso {
    std::vector<int32_t> occupate;
    std::vector<int32_t> codici;
    int32_t codice_errore;
  };
  const caso casi[] = {
      {{}, {108, 116, 124}, 0},
      {{108}, {107, 115, 123}, 0},
      {{107, 108}, {109, 117, 125}, 0},
      // No place for the first code: fault at the walk's cell, no more codes.
      {{107, 108, 109}, {}, 13},
  };
  for (const caso& k : casi) {
    modello m = griglia();
    rallentamento(m, 100, 130, 50);
    for (int32_t i : k.occupate) metti(m, i, tipo_indicatori_v_max);
    completa_codici(m);
    EXPECT_EQ(codici_tra(m, 100, 140), k.codici);
    EXPECT_EQ(m.codice_errore, k.codice_errore);
    EXPECT_EQ(m.posizione_errore, k.codice_errore != 0 ? 5400 : 0);
  }
}

TEST(CompletamentoTest, TheFirstSignalAfterTheEndGetsACodeBeforeIt) {
  struct caso {
    int16_t velocita;
    int32_t segnale;
    std::vector<int32_t> occupate;
    std::vector<int32_t> codici;
    int32_t codice_errore;
  };
  const caso casi[] = {
      // A slow-down of 110 or more looks from its own end too.
      {120, 125, {}, {124}, 0},       {120, 132, {}, {131}, 0},
      {120, 133, {}, {}, 0},          {120, 125, {124}, {123}, 0},
      {120, 125, {123, 124}, {}, 13}, {50, 125, {}, {108, 116, 124}, 0},
  };
  for (const caso& k : casi) {
    modello m = griglia();
    rallentamento(m, 100, 120, k.velocita);
    metti(m, k.segnale, tipo_segnale);
    for (int32_t i : k.occupate) metti(m, i, tipo_indicatori_v_max);
    completa_codici(m);
    EXPECT_EQ(codici_tra(m, 100, 140), k.codici) << k.segnale;
    EXPECT_EQ(m.codice_errore, k.codice_errore);
    EXPECT_EQ(m.posizione_errore, k.codice_errore != 0 ? 6000 : 0);
  }
}

TEST(CompletamentoTest, AFastSlowDownUsesItsOwnEndNotAnEarlierOne) {
  modello m = griglia();
  rallentamento(m, 100, 110, 50);
  rallentamento(m, 200, 210, 120);
  metti(m, 115, tipo_segnale);
  metti(m, 215, tipo_segnale);
  completa_codici(m);
  EXPECT_EQ(codici_tra(m, 200, 220), std::vector<int32_t>{214});
}

// A start with no end after it: the walk stops at the last cell and records
// the fault there.
TEST(CompletamentoTest, AStartWithoutAnEndStopsAtTheLastCell) {
  for (int16_t velocita : {50, 120}) {
    modello m = griglia();
    rallentamento(m, 338, -1, velocita);
    metti(m, 340, tipo_segnale);
    completa_codici(m);
    EXPECT_EQ(m.codice_errore, 13);
    EXPECT_EQ(m.posizione_errore, 340 * 50);
    // No end, so no signal is looked for after it.
    EXPECT_EQ(codici_tra(m, 339, 340), std::vector<int32_t>{});
  }
  {
    modello m = griglia();
    rallentamento(m, 330, -1, 50);
    metti(m, 338, tipo_indicatori_v_max);
    metti(m, 337, tipo_indicatori_v_max);
    completa_codici(m);
    EXPECT_EQ(codici_tra(m, 331, 340), std::vector<int32_t>{339});
    EXPECT_EQ(m.codice_errore, 13);
    EXPECT_EQ(m.posizione_errore, 340 * 50);
  }
  {
    // The eighth cell is the last one and it and the one before are taken:
    // the cell after it lies outside the grid and is not tried.
    modello m = griglia();
    rallentamento(m, 332, -1, 50);
    metti(m, 339, tipo_indicatori_v_max);
    metti(m, 340, tipo_indicatori_v_max);
    completa_codici(m);
    EXPECT_EQ(codici_tra(m, 333, 340), std::vector<int32_t>{});
    EXPECT_EQ(m.codice_errore, 13);
    EXPECT_EQ(m.posizione_errore, 340 * 50);
  }
}

TEST(CompletamentoTest, TheLookAheadAfterTheEndStopsAtTheLastCell) {
  modello m = griglia();
  rallentamento(m, 328, 337, 120);
  completa_codici(m);
  EXPECT_EQ(m.codice_errore, 0);
  EXPECT_EQ(codici_tra(m, 331, 340), std::vector<int32_t>{});
}

TEST(CompletamentoTest, CellsFilledEarlierCountAsTakenLater) {
  modello m = griglia();
  rallentamento(m, 100, 110, 50);
  rallentamento(m, 113, 118, 120);
  completa_codici(m);
  // The first walk fills 108 and the first start's windows 95, 89, 82. The
  // second start's windows (108, 107, 106), (102, 101, 100), (95, 94, 93)
  // then take 107, 102 and 94.
  EXPECT_EQ(codici_tra(m, 80, 112), (std::vector<int32_t>{82, 89, 94, 95, 102, 107, 108}));
}
