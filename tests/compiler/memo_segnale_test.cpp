/*
 * Tests memo_segnale, which puts a signal at round(position / 50 + 1) (2550 → 52) and packs each
 * left/right aspect pair into one value as left × 10 + right. It also writes marca on four cells
 * behind it, two apart. The signal cell is checked first: if it is taken or outside the grid,
 * nothing is written and the tempo argument is left as passed. tempo is a reference that a
 * successful call may rewrite.
 */
#include "compiler/memo_segnale.h"

#include <gtest/gtest.h>

#include "model/codici_errore.h"
#include "support/griglia.h"
#include "support/guasti.h"

namespace {

struct segnale {
  int32_t posizione = 2550;
  int32_t sx = 2, s1 = 4, s2 = 1, s3 = 0, rapp = 0;
  int32_t dx = 0, d1 = 2, d2 = 2, d3 = 1, tempo = 0;

  std::optional<guasto> posa(modello& m) {
    return memo_segnale(m, posizione, sx, s1, s2, s3, rapp, dx, d1, d2, d3, tempo);
  }
};

}  // namespace

TEST(MemoSegnaleTest, SignalCellAndItsMarkers) {
  modello m = griglia(10000);
  segnale s;
  s.rapp = 3;
  EXPECT_EQ(codice_di(s.posa(m)), 0);
  const cella& c = m.celle[52];
  EXPECT_EQ(c.tipo, tipo_segnale);
  // valore_1 = s1·10 + d1 = 42, valore_2 = s2·10 + d2 = 12 and valore_3 = s3·10 + d3 = 1. rapp = 3
  // gives valore_4 = 36.
  EXPECT_EQ(c.valore_1, 42);
  EXPECT_EQ(c.valore_2, 12);
  EXPECT_EQ(c.valore_3, 1);
  EXPECT_EQ(c.valore_4, 36);
  // Markers 61 to 64 go to cells 50, 48, 46 and 44; the cells in between and the signal cell keep
  // marca 0.
  EXPECT_EQ(m.celle[50].marca, 61);
  EXPECT_EQ(m.celle[48].marca, 62);
  EXPECT_EQ(m.celle[46].marca, 63);
  EXPECT_EQ(m.celle[44].marca, 64);
  EXPECT_EQ(m.celle[51].marca, 0);
  EXPECT_EQ(m.celle[42].marca, 0);
  EXPECT_EQ(m.celle[52].marca, 0);
}

TEST(MemoSegnaleTest, TimeBecomes101AndIsKeptOnlyForTheLeftValue2) {
  const struct {
    int32_t sx;
    int32_t tempo;
    uint8_t in_cella;
    int32_t nel_chiamante;
  } casi[] = {{2, 50, 101, 101},  {1, 50, 0, 101},    {2, 0, 0, 0},      {2, 1, 101, 101},
              {2, 100, 101, 101}, {2, 101, 101, 101}, {2, 300, 44, 300}, {0, -5, 0, -5}};
  for (const auto& c : casi) {
    modello m = griglia(10000);
    segnale s;
    s.sx = c.sx;
    s.tempo = c.tempo;
    EXPECT_EQ(codice_di(s.posa(m)), 0);
    EXPECT_EQ(m.celle[52].tempo, c.in_cella) << c.sx << " " << c.tempo;
    EXPECT_EQ(s.tempo, c.nel_chiamante) << c.sx << " " << c.tempo;
  }
}

TEST(MemoSegnaleTest, TakenCellRefusesWithNothingWritten) {
  modello m = griglia(10000);
  segnale primo;
  EXPECT_EQ(codice_di(primo.posa(m)), 0);
  segnale secondo;
  secondo.sx = 1;
  secondo.dx = 1;
  secondo.s1 = 9;
  secondo.tempo = 50;
  const std::optional<guasto> g = secondo.posa(m);
  ASSERT_EQ(codice_di(g), errore_segnale_occupato);
  EXPECT_EQ(g->posizione, 2550);
  EXPECT_EQ(g->ostacolo.tipo, intralcio::genere::cella_occupata);
  EXPECT_EQ(g->ostacolo.indice, 52);
  EXPECT_EQ(g->ostacolo.contenuto.tipo, tipo_segnale);
  EXPECT_EQ(g->ostacolo.contenuto.valore_1, 42);
  // The placing call returns the fault without writing it into the model.
  EXPECT_EQ(m.codice_errore, 0);  // the reader records it
  // A tempo of 50 would become 101 on success, so the refusal comes before that rewrite.
  EXPECT_EQ(secondo.tempo, 50);
  EXPECT_EQ(m.celle[52].valore_1, 42);
  EXPECT_EQ(m.celle[50].marca, 61);

  // Stops, slow-down ends, code points and boards all block a signal, and no marker is written
  // when they do.
  for (uint8_t tipo : {tipo_fermata, tipo_fine_rallentamento, tipo_codice, tipo_cartello}) {
    modello n = griglia(10000);
    n.celle[52].tipo = tipo;
    segnale s;
    EXPECT_EQ(codice_di(s.posa(n)), errore_segnale_occupato) << int{tipo};
    EXPECT_EQ(n.celle[50].marca, 0) << int{tipo};
  }
}

TEST(MemoSegnaleTest, SceneryMarkerCountsAsFree) {
  modello m = griglia(10000);
  m.celle[52].tipo = tipo_montagna;
  m.celle[52].ambiente = 11;
  segnale s;
  EXPECT_EQ(codice_di(s.posa(m)), 0);
  EXPECT_EQ(m.celle[52].tipo, tipo_segnale);
  EXPECT_EQ(m.celle[52].ambiente, 11);
}

TEST(MemoSegnaleTest, MarkersReplaceWhateverTheCellsHold) {
  modello m = griglia(10000);
  m.celle[50].tipo = tipo_fermata;
  m.celle[50].marca = 81;
  segnale s;
  s.dx = 2;
  EXPECT_EQ(codice_di(s.posa(m)), 0);
  // With dx = 2 the first marker's value is 81, so cell 50 shows no change; only marca is written
  // and the tipo fermata stays.
  EXPECT_EQ(m.celle[50].marca, 81);  // sx = dx = 2 writes the station values
  EXPECT_EQ(m.celle[50].tipo, tipo_fermata);
  s.posizione = 2950;
  s.dx = 1;
  EXPECT_EQ(codice_di(s.posa(m)), 0);
  // The signal at 2950 sits in cell 60 and, with dx = 1, its fourth marker 74 lands on cell 52
  // even though that cell holds the earlier signal.
  EXPECT_EQ(m.celle[52].marca, 74);
}

TEST(MemoSegnaleTest, PackedValuesKeepTheirLow16Bits) {
  modello m = griglia(10000);
  segnale s;
  s.s1 = 4000;
  s.d1 = 3;
  s.rapp = 100000;
  EXPECT_EQ(codice_di(s.posa(m)), 0);
  EXPECT_EQ(m.celle[52].valore_1, -25533);  // 40003
  EXPECT_EQ(m.celle[52].valore_4, 16966);   // 1000006
}

TEST(MemoSegnaleTest, MarkersBeforeTheFirstCellAreLeftOut) {
  modello m = griglia(10000);
  segnale s;
  s.posizione = 200;  // cell 5: markers would go to 3, 1, -1 and -3
  EXPECT_EQ(codice_di(s.posa(m)), 0);
  EXPECT_EQ(m.celle[5].tipo, tipo_segnale);
  EXPECT_EQ(m.celle[3].marca, 61);
  EXPECT_EQ(m.celle[1].marca, 62);
  EXPECT_EQ(m.celle[0].marca, 0);
}

TEST(MemoSegnaleTest, CellOutsideTheGridRefuses) {
  // -100 → -1 and 17000 → 341 lie past the grid, and 2000000000 lies far beyond it. All three
  // refuse with the taken-cell code and fuori_griglia as the obstacle kind.
  for (int32_t posizione : {-100, 17000, 2000000000}) {
    modello m = griglia(10000);
    segnale s;
    s.posizione = posizione;
    const std::optional<guasto> g = s.posa(m);
    ASSERT_EQ(codice_di(g), errore_segnale_occupato) << posizione;
    EXPECT_EQ(g->ostacolo.tipo, intralcio::genere::fuori_griglia) << posizione;
  }
}
