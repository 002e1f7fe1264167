/*
 * Tests the rounding helper and the model's sizing, plan flag, cleared grid, free cells, record
 * clearing and fault list.
 */
#include "model/modello.h"

#include <gtest/gtest.h>

#include "model/arrotonda.h"

TEST(ArrotondaTest, HalvesGoToTheEvenNeighbour) {
  const struct {
    double q;
    int64_t atteso;
  } casi[] = {{2.5, 2},     {3.5, 4},  {-2.5, -2}, {7.5, 8},  {6.5, 6},      {140.5, 140},
              {141.5, 142}, {2.49, 2}, {2.51, 3},  {-0.5, 0}, {4480.0, 4480}};
  // Halves go to the even neighbour, including -0.5 → 0; other values go to the nearest integer.
  for (const auto& c : casi) EXPECT_EQ(piu_vicino(c.q), c.atteso) << c.q;
}

TEST(ModelloTest, SizingFollowsTheRouteLength) {
  const struct {
    int32_t lunghezza;
    int32_t ultima_cella;
  } casi[] = {{0, 140}, {25, 140}, {75, 142}, {217000, 4480}, {3025, 200}, {3075, 202}};
  for (const auto& c : casi) {
    modello m;
    dimensiona(m, c.lunghezza);
    EXPECT_EQ(m.ultima_cella, c.ultima_cella) << c.lunghezza;
    EXPECT_EQ(m.lunghezza_estesa, c.lunghezza + 7000);
    EXPECT_EQ(m.celle.size(), static_cast<size_t>(c.ultima_cella) + 1);
    EXPECT_FALSE(m.tracciato.presente());
  }
}

TEST(ModelloTest, PlanExistsOnlyWithTheFlag) {
  modello m;
  // Setting j before sizing is what makes the plan present; with j left at 0 the sizing test finds
  // none.
  m.j = 1;
  dimensiona(m, 0);
  ASSERT_TRUE(m.tracciato.presente());
  EXPECT_EQ(m.tracciato.ultimo_metro(), 7000);
  EXPECT_EQ(per_metri(m.tracciato).etichetta_di(7000, 1), etichetta::vuoto);
}

TEST(ModelloTest, ResizingEmptiesTheGrid) {
  modello m;
  dimensiona(m, 1000);
  m.celle[3].tipo = tipo_segnale;
  dimensiona(m, 1000);
  EXPECT_EQ(m.celle[3].tipo, tipo_vuoto);
}

TEST(ModelloTest, FreeCellsAreEmptyOrSceneryMarkers) {
  for (int t = 0; t < 256; ++t) {
    cella c;
    c.tipo = static_cast<uint8_t>(t);
    // Only type 0 and type 11 count as free among all 256 codes.
    EXPECT_EQ(cella_libera(c), t == 0 || t == 11) << t;
  }
}

TEST(ModelloTest, ClearingEmptiesEveryRecord) {
  modello m;
  m.tabella[85].nome = "x";
  m.tabella[3].orario = 5;
  azzera_tabella(m);
  EXPECT_EQ(m.tabella[85].nome, "");
  EXPECT_EQ(m.tabella[3].orario, 0);
}

TEST(ModelloTest, FaultsWithoutPositionKeepTheOldOne) {
  modello m;
  registra_guasto(m, {.codice = 16, .posizione = 2550});
  // A fault with no position replaces the code but keeps the last position, 2550.
  registra_guasto(m, {.codice = 10});
  EXPECT_EQ(m.codice_errore, 10);
  EXPECT_EQ(m.posizione_errore, 2550);
}

TEST(ModelloTest, EveryFaultIsListedInOrderAndANewRunStartsWithNone) {
  modello m;
  EXPECT_EQ(ultimo_guasto(m), nullptr);
  registra_guasto(
      m, {.codice = 15, .posizione = 300000, .origine = origine_errore::linea, .riga = 60});
  registra_guasto(m, {.codice = 25, .origine = origine_errore::treno, .riga = 3, .motivo = "x"});
  ASSERT_EQ(m.guasti.size(), 2u);
  EXPECT_EQ(m.guasti[0].codice, 15);
  EXPECT_EQ(m.guasti[0].riga, 60);
  EXPECT_EQ(ultimo_guasto(m), &m.guasti[1]);
  EXPECT_EQ(ultimo_guasto(m)->motivo, "x");
  EXPECT_EQ(m.codice_errore, 25);
  EXPECT_EQ(m.posizione_errore, 300000);

  // Clearing empties the code and the list but leaves the last position as it was.
  azzera_guasti(m);
  EXPECT_EQ(m.codice_errore, 0);
  EXPECT_TRUE(m.guasti.empty());
  EXPECT_EQ(m.posizione_errore, 300000);
}
