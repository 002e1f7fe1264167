#include "compiler/memorizza_dati.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const linea_corta =
    "[generale]\r\nlunghezza percorso, 0\r\n[pendenze]\r\npendenza, 1000, 5\r\n[fine]\r\n\r\n";

}  // namespace

TEST(MemorizzaDatiTest, ARunTimeFailureIsCaughtOnceAsCode25) {
  const struct {
    const char* caso;
    std::string linea;
    int riga;
  } casi[] = {
      {"text ending inside an entry's values",
       "[generale]\r\nlunghezza percorso, 0\r\n[pendenze]\r\nindicatori_vmax, 1050, 1, 2\r\n", 4},
      {"text ending inside the ten-fold comment skip", "[generale]\r\n- uno\r\n- due\r\n", 3},
      {"value beyond 32 bits", "[generale]\r\nlunghezza percorso, 99999999999\r\n[fine]\r\n", 2},
      {"no route length for the plan",
       "[generale]\r\nsfondo uno, 1\r\n[pendenze]\r\n[fine]\r\n\r\n", 3},
  };
  for (const auto& c : casi) {
    modello m;
    m.j = 1;
    m.posizione_errore = 4321;
    fonte_in_memoria fonte;
    fonte.metti(testo_sorgente::linea, c.linea);
    fonte.metti(testo_sorgente::treno, "[generale]\r\n");
    memorizza_dati(m, fonte);
    EXPECT_EQ(m.codice_errore, 25) << c.caso;
    EXPECT_EQ(m.posizione_errore, 4321) << c.caso;
    EXPECT_EQ(m.origine, origine_errore::linea) << c.caso;
    EXPECT_EQ(m.riga_errore, c.riga) << c.caso;
    EXPECT_FALSE(fonte.presente(testo_sorgente::linea)) << c.caso;
    EXPECT_FALSE(fonte.presente(testo_sorgente::treno)) << c.caso;
  }
}

TEST(MemorizzaDatiTest, WhatWasPlacedBeforeAFailureStays) {
  modello m;
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea,
              "[generale]\r\nlunghezza percorso, 0\r\nsfondo uno, 3\r\n[pendenze]\r\n"
              "cartello indicatore, 1050, (A)\r\npendenza, 1000\r\n");
  memorizza_dati(m, fonte);
  EXPECT_EQ(m.codice_errore, 25);
  EXPECT_EQ(m.tabella[85].inizio, 3);
  EXPECT_EQ(m.tabella[80].nome, "(A)");
  EXPECT_EQ(m.celle[22].tipo, tipo_cartello);
}

TEST(MemorizzaDatiTest, AFaultThatEndsTheLineReadingLeavesTheServiceTextUnread) {
  modello m;
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea,
              "[generale]\r\nlunghezza percorso, 0\r\n[pendenze]\r\ncurva, 10, 10\r\n[fine]\r\n");
  fonte.metti(testo_sorgente::treno, "[generale]\r\n");
  m.j = 1;
  memorizza_dati(m, fonte);
  EXPECT_EQ(m.codice_errore, 103);
  EXPECT_FALSE(fonte.presente(testo_sorgente::linea));
  EXPECT_TRUE(fonte.presente(testo_sorgente::treno));
}

TEST(MemorizzaDatiTest, AGoodLineTextIsReadAndDeleted) {
  modello m;
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, linea_corta);
  memorizza_dati(m, fonte);
  EXPECT_EQ(m.codice_errore, 0);
  EXPECT_EQ(m.origine, origine_errore::nessuna);
  EXPECT_EQ(m.ultima_cella, 140);
  EXPECT_EQ(m.celle[20].pendenza, 105);
  EXPECT_FALSE(fonte.presente(testo_sorgente::linea));
}
