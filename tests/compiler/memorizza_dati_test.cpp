/*
 * Tests memorizza_dati, which reads the line text and then the service text from a
 * fonte_in_memoria into the model. Each text is deleted once read. A curve fault ends the run
 * before the service text, while a gradient beyond the grid still lets the service text be read.
 * Run-time failures in either reading are caught as code 25 with the failing text's origin and
 * row. Every fault is appended to m.guasti in order, and what was placed before a fault stays in
 * the model.
 */
#include "compiler/memorizza_dati.h"

#include <gtest/gtest.h>

#include <string>

#include "model/codici_errore.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "support/guasti.h"

namespace {

// Zero route length gives cells 0 to 140, and gradient 5 at 1000 m shows as 105 in cell 20.
const char* const linea_corta =
    "[generale]\r\nlunghezza percorso, 0\r\n[pendenze]\r\npendenza, 1000, 5\r\n[fine]\r\n\r\n";

}  // namespace

TEST(MemorizzaDatiTest, ARunTimeFailureIsCaughtOnceAsCode25) {
  const struct {
    const char* caso;
    std::string linea;
    int riga;
    const char* motivo;
  } casi[] = {
      {"text ending inside an entry's values",
       "[generale]\r\nlunghezza percorso, 0\r\n[pendenze]\r\nindicatori_vmax, 1050, 1, 2\r\n", 4,
       "read past the end of the text"},
      {"empty text", "", 1, "read past the end of the text"},
      {"text ending inside the ten-fold comment skip", "[generale]\r\n- uno\r\n- due\r\n", 3,
       "read past the end of the text"},
      {"value beyond 32 bits", "[generale]\r\nlunghezza percorso, 99999999999\r\n[fine]\r\n", 2,
       "number beyond 32 bits"},
      {"no route length for the plan",
       "[generale]\r\nsfondo uno, 1\r\n[pendenze]\r\n[fine]\r\n\r\n", 3,
       "no route length: the cell grid does not exist"},
      {"progressive value pushed beyond 32 bits",
       "[generale]\r\nlunghezza percorso, 0\r\nprogressiva uno, 50, 2147483600, 1\r\n[fine]\r\n"
       "\r\n",
       0, "progressive value beyond 32 bits"},
  };
  // Each case's row is where the reader stood. It is 1 for an empty text and 0 for the progressive
  // value, which fails outside any line.
  for (const auto& c : casi) {
    modello m;
    m.j = 1;
    // A preset error position shows that code 25 leaves posizione_errore as it was.
    m.posizione_errore = 4321;
    fonte_in_memoria fonte;
    fonte.metti(testo_sorgente::linea, c.linea);
    fonte.metti(testo_sorgente::treno, "[generale]\r\n");
    memorizza_dati(m, fonte);
    EXPECT_EQ(m.codice_errore, 25) << c.caso;
    EXPECT_EQ(m.posizione_errore, 4321) << c.caso;
    EXPECT_EQ(origine_ultimo(m), origine_errore::linea) << c.caso;
    EXPECT_EQ(riga_ultimo(m), c.riga) << c.caso;
    ASSERT_EQ(m.guasti.size(), 1u) << c.caso;
    EXPECT_EQ(m.guasti[0].motivo, c.motivo) << c.caso;
    EXPECT_FALSE(m.guasti[0].posizione.has_value()) << c.caso;
    // Both texts are deleted, even though the service text was never read.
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
  // sfondo uno 3 goes to record 85, and the board's name goes to record 80 and its cell 1050/50 +
  // 1 = 22. All of this happens before the unfinished gradient entry fails.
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
  // A curve without a class digit gives 103; the line text is deleted but the service text stays
  // in the source.
  EXPECT_EQ(m.codice_errore, 103);
  EXPECT_FALSE(fonte.presente(testo_sorgente::linea));
  EXPECT_TRUE(fonte.presente(testo_sorgente::treno));
}

TEST(MemorizzaDatiTest, AGoodLineTextIsReadAndDeleted) {
  modello m;
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, linea_corta);
  fonte.metti(testo_sorgente::treno, "[generale]\r\n[fine]\r\n");
  memorizza_dati(m, fonte);
  EXPECT_EQ(m.codice_errore, 0);
  EXPECT_EQ(origine_ultimo(m), origine_errore::nessuna);
  EXPECT_EQ(m.ultima_cella, 140);
  EXPECT_EQ(m.celle[20].pendenza, 105);
  EXPECT_FALSE(fonte.presente(testo_sorgente::linea));
  EXPECT_FALSE(fonte.presente(testo_sorgente::treno));
}

TEST(MemorizzaDatiTest, TheServiceTextIsReadAfterTheLineText) {
  modello m;
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, linea_corta);
  fonte.metti(testo_sorgente::treno,
              "[generale]\r\nnumero vetture, 9\r\nvelocita, 0, 30\r\n"
              "stazione, 0, 8, 500, 1, 0, 0, 4,1,0, 2,1,1, 1, 17,50,0, ROMA TERMINI\r\n"
              "segnale, 2550, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0\r\n[fine]\r\n");
  memorizza_dati(m, fonte);
  EXPECT_EQ(m.codice_errore, 0);
  // numero vetture goes to record 84 and the station name to record 1. The speed 30 is stored as
  // its fifth, 6, in cell 137.
  EXPECT_EQ(m.tabella[84].posizione, 9);
  EXPECT_EQ(m.tabella[1].nome, "ROMA TERMINI");
  EXPECT_EQ(m.celle[9].tipo, tipo_fermata);
  EXPECT_EQ(m.celle[52].tipo, tipo_segnale);
  EXPECT_EQ(m.celle[137].velocita, 6);
  EXPECT_EQ(m.celle[20].pendenza, 105);
  EXPECT_FALSE(fonte.presente(testo_sorgente::treno));
}

TEST(MemorizzaDatiTest, AServiceTextFailureIsCode25FromTheServiceText) {
  const struct {
    const char* caso;
    const char* treno;  // nullptr: missing
    int riga;
    const char* motivo;
  } casi[] = {
      {"missing service text", nullptr, 0, "the service description text is missing"},
      {"empty service text", "", 1, "read past the end of the text"},
      {"text ending inside a line's values", "[generale]\r\nsabbia, 3\r\nsegnale, 2550, 2", 3,
       "read past the end of the text"},
      {"value beyond a Byte",
       "[generale]\r\nsabbia, 3\r\nstazione, 0, 8, 500, 1, 300, 0\r\n[fine]\r\n", 3,
       "value does not fit a Byte"},
      {"value beyond an Integer", "[generale]\r\nsabbia, 3\r\norologio, 17, 40000, 0\r\n[fine]\r\n",
       3, "value does not fit an Integer"},
      {"time beyond a Long",
       "[generale]\r\nsabbia, 3\r\nstazione, 0, 8, 500, 1, 0, 0, 4,1,0, 2,1,1, 1, 600000,0,0, "
       "ROMA\r\n[fine]\r\n",
       3, "value does not fit a Long"},
      {"speed whose fifth does not fit a Byte",
       "[generale]\r\nsabbia, 3\r\nvelocita, 0, 2000\r\nvelocita, 50, 30\r\n[fine]\r\n", 4,
       "speed 2000 km/h: its fifth does not fit a Byte"},
  };
  for (const auto& c : casi) {
    modello m;
    m.posizione_errore = 4321;
    fonte_in_memoria fonte;
    fonte.metti(testo_sorgente::linea, linea_corta);
    // A null treno leaves the service text out of the source; that failure is reported at row 0.
    if (c.treno != nullptr) fonte.metti(testo_sorgente::treno, c.treno);
    memorizza_dati(m, fonte);
    EXPECT_EQ(m.codice_errore, 25) << c.caso;
    EXPECT_EQ(m.posizione_errore, 4321) << c.caso;
    EXPECT_EQ(origine_ultimo(m), origine_errore::treno) << c.caso;
    // The 2000 km/h speed of row 3 is reported at row 4, when the next speed entry is read.
    EXPECT_EQ(riga_ultimo(m), c.riga) << c.caso;
    ASSERT_EQ(m.guasti.size(), 1u) << c.caso;
    EXPECT_EQ(m.guasti[0].motivo, c.motivo) << c.caso;
    EXPECT_FALSE(fonte.presente(testo_sorgente::linea)) << c.caso;
    EXPECT_FALSE(fonte.presente(testo_sorgente::treno)) << c.caso;
    // What both halves placed stays.
    EXPECT_EQ(m.celle[20].pendenza, 105) << c.caso;
    // sabbia at row 2 lands in record 86 only when the reading got past that row.
    if (c.treno != nullptr && c.riga > 1) {
      EXPECT_EQ(m.tabella[86].d2_a, 3) << c.caso;
    }
  }
}

TEST(MemorizzaDatiTest, NameBoardsBoundTheStations) {
  // Two boards: records 80 and 79 hold their texts, stations 1 to 76.
  const auto stazioni = [](int n) {
    std::string t = "[generale]\r\n";
    for (int k = 1; k <= n; ++k) {
      t += "stazione, " + std::to_string(1000 * k) + ", 25, 400, 0,0,0, 0,0,0, 0,0,0, 0, 0,0,0, S" +
           std::to_string(k) + "\r\n";
    }
    return t + "[fine]\r\n";
  };
  for (int n : {76, 77}) {
    modello m;
    fonte_in_memoria fonte;
    fonte.metti(testo_sorgente::linea,
                "[generale]\r\nlunghezza percorso, 80000\r\n[cartelli]\r\n"
                "cartello indicatore, 1050, (A)\r\ncartello indicatore, 2050, (B)\r\n[fine]\r\n");
    fonte.metti(testo_sorgente::treno, stazioni(n));
    memorizza_dati(m, fonte);
    // The 77th station still writes its name to record 77, but the run ends with code 10, and both
    // board names are kept.
    EXPECT_EQ(m.codice_errore, n == 76 ? 0 : 10) << n;
    EXPECT_EQ(m.tabella[n].nome, "S" + std::to_string(n));
    EXPECT_EQ(m.tabella[79].nome, "(B)");
    EXPECT_EQ(m.tabella[80].nome, "(A)");
  }
}

TEST(MemorizzaDatiTest, APositionBeyondTheGridInTheLineTextStillReadsTheServiceText) {
  modello m;
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea,
              "[generale]\r\nlunghezza percorso, 0\r\n[pendenze]\r\npendenza, 9000, 5\r\n"
              "[fine]\r\n\r\n");
  fonte.metti(testo_sorgente::treno,
              "[generale]\r\nsabbia, 3\r\nsegnale, 2550, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0\r\n"
              "segnale, 3550, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0\r\n[fine]\r\n");
  memorizza_dati(m, fonte);
  // The line half's 15 stops the service reading at its first signal.
  EXPECT_EQ(m.codice_errore, 15);
  // posizione_errore holds the signal's 2550, the later of the two faults. The second signal at
  // 3550, cell 72, is never placed.
  EXPECT_EQ(m.posizione_errore, 2550);
  EXPECT_EQ(m.tabella[86].d2_a, 3);
  EXPECT_EQ(m.celle[52].tipo, tipo_segnale);
  EXPECT_EQ(m.celle[72].tipo, tipo_vuoto);
  EXPECT_FALSE(fonte.presente(testo_sorgente::treno));
}

TEST(MemorizzaDatiTest, TheCarriedTextsCompileWithoutFault) {
  modello m;
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, dati_linea());
  fonte.metti(testo_sorgente::treno, dati_treno());
  memorizza_dati(m, fonte);
  EXPECT_EQ(m.codice_errore, 0);
  EXPECT_FALSE(fonte.presente(testo_sorgente::treno));

  EXPECT_EQ(m.tabella[84].posizione, 9);
  EXPECT_EQ(m.tabella[84].inizio, 130);
  EXPECT_EQ(m.tabella[86].d2_a, 300);
  EXPECT_EQ(m.tabella[86].d1_b, 17);
  EXPECT_EQ(m.tabella[86].d2_b, 48);
  EXPECT_EQ(m.tabella[86].d3_b, 30);

  const voce& roma = m.tabella[1];
  EXPECT_EQ(roma.nome, "ROMA TERMINI");
  EXPECT_EQ(roma.inizio, -500);
  EXPECT_EQ(roma.fine, 500);
  // orario = 17·3600 + 50·60 = 64200 for 17, 50, 0. In the same way, 600000 hours pass 32 bits and
  // give "does not fit a Long".
  EXPECT_EQ(roma.orario, 64200);
  const voce& tiburtina = m.tabella[2];
  EXPECT_EQ(tiburtina.inizio, 4100);
  EXPECT_EQ(tiburtina.fine, 4950);
  EXPECT_EQ(tiburtina.mar, 1);
  EXPECT_EQ(tiburtina.tab, 1);
  const voce& orvieto = m.tabella[12];
  EXPECT_EQ(orvieto.nome, "ORVIETO");
  EXPECT_EQ(orvieto.inizio, 105800);
  EXPECT_EQ(orvieto.fine, 106300);
  EXPECT_EQ(orvieto.orario, 66660);

  EXPECT_EQ(m.celle[9].tipo, tipo_fermata);
  EXPECT_EQ(m.celle[9].valore_1, 1);
  EXPECT_EQ(m.celle[52].tipo, tipo_segnale);
  EXPECT_EQ(m.celle[50].marca, 61);
  EXPECT_EQ(m.celle[44].marca, 64);
  EXPECT_EQ(m.celle[106].tipo, tipo_codice);
  EXPECT_EQ(m.celle[106].valore_1, 270);
  EXPECT_EQ(m.celle[12].velocita, 6);
  EXPECT_EQ(m.celle[13].velocita, 19);
  // Adhesion 90 covers cells 0 to 4477 and stops at 4478.
  EXPECT_EQ(m.celle[0].aderenza, 90);
  EXPECT_EQ(m.celle[4477].aderenza, 90);
  EXPECT_EQ(m.celle[4478].aderenza, 0);
}

namespace {

// The carried line text with one gradient change past the grid after its
// last one, as line 61.
std::string linea_portata_con_pendenza_oltre() {
  std::string linea = dati_linea();
  const std::string dopo = "pendenza,  215050,   0\r\n";
  // The searched line must match the carried text's spacing exactly.
  const size_t p = linea.find(dopo);
  EXPECT_NE(p, std::string::npos);
  // The new entry goes right after that line, at 300000 m, beyond the grid.
  linea.insert(p + dopo.size(), "pendenza , 300000 , 1\r\n");
  return linea;
}

}  // namespace

TEST(MemorizzaDatiTest, ALineTextFaultIsListedAtItsOwnLineAndTheStopItCausesIsMarkedSo) {
  modello m;
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, linea_portata_con_pendenza_oltre());
  fonte.metti(testo_sorgente::treno, dati_treno());
  memorizza_dati(m, fonte);
  // The model keeps what the reading steps give.
  EXPECT_EQ(m.codice_errore, errore_oltre_griglia);
  EXPECT_EQ(m.posizione_errore, 2550);
  ASSERT_EQ(m.guasti.size(), 2u);

  const guasto& linea = m.guasti[0];
  EXPECT_EQ(linea.codice, errore_oltre_griglia);
  EXPECT_EQ(linea.posizione, 300000);
  EXPECT_EQ(linea.origine, origine_errore::linea);
  EXPECT_EQ(linea.riga, 61);
  // The fine_griglia obstacle carries the last cell 4480 and the limit 223900 that 300000 goes
  // past.
  EXPECT_EQ(linea.ostacolo.tipo, intralcio::genere::fine_griglia);
  EXPECT_EQ(linea.ostacolo.ultima_cella, 4480);
  EXPECT_EQ(linea.ostacolo.limite, 223900);
  EXPECT_FALSE(linea.causa.has_value());

  // The service text stops at its first signal, on the code left by the
  // line text: marked as caused by it.
  const guasto& treno = m.guasti[1];
  EXPECT_EQ(treno.codice, errore_oltre_griglia);
  EXPECT_EQ(treno.posizione, 2550);
  EXPECT_EQ(treno.origine, origine_errore::treno);
  EXPECT_EQ(treno.riga, 56);
  // causa holds 0, the index in m.guasti of the line-text fault that stopped this reading.
  EXPECT_EQ(treno.causa, 0u);
  EXPECT_EQ(treno.ostacolo.tipo, intralcio::genere::nessuno);
}

TEST(MemorizzaDatiTest, EveryFaultOfARunIsListedInOrder) {
  modello m;
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea,
              "[generale]\r\nlunghezza percorso, 0\r\nprogressiva uno, 1025, 0, 0\r\n"
              "[pendenze]\r\npendenza, 1000, 5\r\npendenza, 9000, 5\r\n[fine]\r\n\r\n");
  fonte.metti(testo_sorgente::treno, "[generale]\r\nvelocita, 0, 100\r\n[fine]\r\n");
  memorizza_dati(m, fonte);
  // The bound ends the line text at line 6, the service text is read to its
  // end, then the progressive change fails its check.
  EXPECT_EQ(m.codice_errore, errore_progressiva);
  // posizione_errore keeps the gradient's 9000 because the progressive fault carries no position,
  // while codice_errore takes the later code.
  EXPECT_EQ(m.posizione_errore, 9000);
  ASSERT_EQ(m.guasti.size(), 2u);
  EXPECT_EQ(m.guasti[0].codice, errore_oltre_griglia);
  EXPECT_EQ(m.guasti[0].riga, 6);
  EXPECT_EQ(m.guasti[1].codice, errore_progressiva);
  EXPECT_EQ(m.guasti[1].origine, origine_errore::linea);
  EXPECT_EQ(m.guasti[1].riga, 0);
  EXPECT_FALSE(m.guasti[1].posizione.has_value());
  // The service text was read after the line fault: speed 100 is stored as its fifth, 20.
  EXPECT_EQ(m.celle[137].velocita, 20);
}
