/*
 * Checks memo_celle_stazione, which works from the position where a station's area ends. It marks
 * the stop cell fine / 50 − 1 as tipo_fermata with the station number. For some kinds it also sets
 * marca 81 to 84 on the four cells before the stop. The cases cover kinds that get markers, kinds
 * 5 and 6 that get none, kinds from 25 up that write nothing, and the stop cell keeping its other
 * fields. They also cover areas ending too early or past the grid, where nothing is written.
 */
#include "compiler/memo_celle_stazione.h"

#include <gtest/gtest.h>

#include "model/arrotonda.h"
#include "model/codici_errore.h"
#include "support/griglia.h"
#include "support/guasti.h"

TEST(MemoCelleStazioneTest, StopCellAndApproachMarkers) {
  modello m = griglia(0);
  // 500 / 50 − 1 = 9, so cell 9 is the stop. Cells 8 down to 5 get 81 to 84 in marca only and keep
  // their tipo.
  EXPECT_EQ(codice_di(memo_celle_stazione(m, 1, 8, 500)), 0);
  EXPECT_EQ(m.celle[9].tipo, tipo_fermata);
  EXPECT_EQ(m.celle[9].valore_1, 1);
  EXPECT_EQ(m.celle[9].marca, 0);
  EXPECT_EQ(m.celle[8].marca, 81);
  EXPECT_EQ(m.celle[7].marca, 82);
  EXPECT_EQ(m.celle[6].marca, 83);
  EXPECT_EQ(m.celle[5].marca, 84);
  EXPECT_EQ(m.celle[4].marca, 0);
  EXPECT_EQ(m.celle[8].tipo, tipo_vuoto);
}

TEST(MemoCelleStazioneTest, KindsFiveAndSixHaveNoMarkers) {
  for (uint8_t tipo : {5, 6}) {
    modello m = griglia(0);
    EXPECT_EQ(codice_di(memo_celle_stazione(m, 3, tipo, 1000)), 0);
    EXPECT_EQ(m.celle[19].tipo, tipo_fermata);
    EXPECT_EQ(m.celle[19].valore_1, 3);
    for (int i = 15; i <= 18; ++i) EXPECT_EQ(m.celle[i].marca, 0) << int{tipo};
  }
}

TEST(MemoCelleStazioneTest, KindsFrom25MarkNothing) {
  for (uint8_t tipo : {25, 26, 255}) {
    modello m = griglia(0);
    // For these kinds no cell is written and no error is raised.
    EXPECT_EQ(codice_di(memo_celle_stazione(m, 2, tipo, 1000)), 0);
    EXPECT_EQ(m.celle[19].tipo, tipo_vuoto);
    EXPECT_EQ(m.celle[18].marca, 0);
    // Not even an area ending at 0 is refused.
    EXPECT_EQ(codice_di(memo_celle_stazione(m, 2, tipo, 0)), 0);
  }
}

TEST(MemoCelleStazioneTest, StopCellReplacesWhatTheCellHeld) {
  modello m = griglia(0);
  cella& c = m.celle[19];
  c.tipo = tipo_segnale;
  c.valore_1 = 42;
  c.valore_2 = 12;
  c.tempo = 101;
  // valore_2 and tempo survive; only tipo and valore_1 change.
  EXPECT_EQ(codice_di(memo_celle_stazione(m, 4, 2, 1000)), 0);
  EXPECT_EQ(c.tipo, tipo_fermata);
  EXPECT_EQ(c.valore_1, 4);
  EXPECT_EQ(c.valore_2, 12);
  EXPECT_EQ(c.tempo, 101);
}

TEST(MemoCelleStazioneTest, AreaEndingTooEarlyOrTooLate) {
  const struct {
    int32_t fine;
    int32_t codice;
    int cella_fermata;  // -1: none
  } casi[] = {{100, errore_area_stazione, -1},
              {-500, errore_area_stazione, -1},
              {150, 0, 2},
              {7050, 0, 140},
              {7100, errore_oltre_griglia, -1},
              {2000000000, errore_oltre_griglia, -1}};
  // 100 gives cell 1 and -500 a negative cell, and both are refused as an area error. 150 gives
  // cell 2 and 7050 gives 140, the last cell. 7100 gives 141, past the grid. Every failing case
  // leaves every cell empty.
  for (const auto& c : casi) {
    modello m = griglia(0);
    const std::optional<guasto> g = memo_celle_stazione(m, 1, 2, c.fine);
    EXPECT_EQ(codice_di(g), c.codice) << c.fine;
    for (int i = 0; i <= m.ultima_cella; ++i) {
      EXPECT_EQ(m.celle[i].tipo, i == c.cella_fermata ? tipo_fermata : tipo_vuoto) << c.fine;
    }
    if (c.codice == errore_oltre_griglia) {
      EXPECT_EQ(g->ostacolo.tipo, intralcio::genere::fuori_griglia);
      // The obstacle index is the stop cell as computed, with no clamping, for example 7100 / 50 −
      // 1 = 141.
      EXPECT_EQ(g->ostacolo.indice, piu_vicino(c.fine / 50.0 - 1)) << c.fine;
      EXPECT_EQ(m.celle[139].marca, 0);
      EXPECT_EQ(m.celle[136].marca, 0);
    }
  }
  // An area ending at 150: the markers would stand at or before cell 1.
  modello m = griglia(0);
  EXPECT_EQ(codice_di(memo_celle_stazione(m, 1, 2, 150)), 0);
  EXPECT_EQ(m.celle[1].marca, 0);
  EXPECT_EQ(m.celle[0].marca, 0);
}
