/*
 * Exercises leggi_linea, which reads the line text from a fonte_in_memoria into a modello. The
 * general part, up to the first section name, fills records 81 to 86 and sizes the grid at the
 * route length plus 7000 m in 50 m cells. The feature part then sets gradients, curves (only with
 * j non-zero), speed boards, stretches and name boards in those cells. Faults land in
 * codice_errore with a position, an origin and the text line. The line text is consumed while the
 * service text is left in place. The return value tells whether compiling may go on, and prossima
 * hands back the next free name-board record.
 */
#include "compiler/lettore_linea.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "compiler/guasto_esecuzione.h"
#include "model/codici_errore.h"
#include "support/guasti.h"

namespace {

// Lines joined by CR LF, the last one ended too.
std::string righe(std::initializer_list<std::string> r) {
  // Every line gets CR LF, the last one included.
  std::string s;
  for (const std::string& riga : r) s += riga + "\r\n";
  return s;
}

// A line text as the writer lays it out: a blank line, the general part,
// the features, "[fine]" and a line of blanks.
std::string testo_linea(const std::string& generale, const std::string& caratteristiche) {
  return righe({"     ", "[generale]                        "}) + generale + righe({"[pendenze]"}) +
         caratteristiche + righe({"[fine]", "                "});
}

// Each keyword fills its own record: the length fills 84, the kilometre points uno, due and tre
// fill 83, 82 and 81, the backgrounds fill 85 and the repetition fills 86.
const std::string generale_portato = righe({
    "lunghezza percorso,    217000",
    "progressiva chilometrica uno,    104700,    20000,    0",
    "progressiva chilometrica due,    115600,    0,    0",
    "progressiva chilometrica tre,    135000,    20000,    0",
    "sfondo uno,    1",
    "sfondo due,    2",
    "sfondo tre,    3",
    "ripetizione segnali 9 codici,    4900,    215000",
});

struct lettura_prova {
  modello m;
  fonte_in_memoria fonte;
  // prossima starts at -1, a value the reader is seen to overwrite.
  int32_t prossima = -1;
  bool continua = false;
};

// Reads `testo` as the line text with the flag j; the service text is there
// too, to show that the reader leaves it alone.
lettura_prova leggi(const std::string& testo, int32_t j = 0) {
  lettura_prova p;
  // The scenario name and the train number are set because the background and repetition records
  // take them as their names.
  p.m.nome_scenario = "Alvena_Brisco2";
  p.m.numero_treno = "57291";
  p.m.j = j;
  p.fonte.metti(testo_sorgente::linea, testo);
  p.fonte.metti(testo_sorgente::treno, "[generale]\r\n");
  p.continua = leggi_linea(p.m, p.fonte, p.prossima);
  return p;
}

}  // namespace

TEST(LettoreLineaTest, TheGeneralPartFillsItsRecordsAndSizesTheGrid) {
  lettura_prova p = leggi(testo_linea(generale_portato, ""), 1);
  ASSERT_TRUE(p.continua);
  const modello& m = p.m;
  EXPECT_EQ(m.codice_errore, 0);
  EXPECT_EQ(m.tabella[84].fine, 217000);
  // 217000 + 7000 = 224000 m, which at 50 m a cell gives 4480, and the plan runs to the same
  // metre.
  EXPECT_EQ(m.lunghezza_estesa, 224000);
  EXPECT_EQ(m.ultima_cella, 4480);
  EXPECT_EQ(m.tracciato.ultimo_metro(), 224000);
  EXPECT_EQ(m.tabella[81].inizio, 135000);
  EXPECT_EQ(m.tabella[81].fine, 20000);
  EXPECT_EQ(m.tabella[82].inizio, 115600);
  EXPECT_EQ(m.tabella[83].inizio, 104700);
  EXPECT_EQ(m.tabella[83].fine, 20000);
  EXPECT_EQ(m.tabella[85].inizio, 1);
  EXPECT_EQ(m.tabella[85].posizione, 2);
  EXPECT_EQ(m.tabella[85].fine, 3);
  EXPECT_EQ(m.tabella[85].nome, "Alvena_Brisco2");
  EXPECT_EQ(m.tabella[86].inizio, 4900);
  EXPECT_EQ(m.tabella[86].fine, 215000);
  EXPECT_EQ(m.tabella[86].posizione, 9);
  EXPECT_EQ(m.tabella[86].nome, "57291");
  // No name board was read, so 80 is still the next free record. Each board takes the next lower
  // one, as 80 and 79 show in the feature test.
  EXPECT_EQ(p.prossima, 80);
  EXPECT_FALSE(p.fonte.presente(testo_sorgente::linea));
  EXPECT_TRUE(p.fonte.presente(testo_sorgente::treno));
  EXPECT_EQ(m.riga_letta, "");  // the line of blanks, read last
}

// The count is the first digit of the token, so "49" gives 4. On faults 3, 4 and 5 the start and
// end are still stored, but the count stays 0 and the reading stops.
TEST(LettoreLineaTest, SignalRepetitionTakesItsCodesFromTheToken) {
  const struct {
    const char* riga;
    int32_t codice, inizio, fine, codici;
  } casi[] = {
      {"ripetizione segnali 9 codici,    4900,    215000", 0, 4900, 215000, 9},
      {"ripetizione segnali 4 codici,    1000,    0", 0, 1000, 0, 0},
      {"ripetizione segnali 49 codici,    0,    500", 0, 0, 500, 4},
      {"ripetizione segnali 9 codici,    4925,    215000", 3, 4925, 215000, 0},
      {"ripetizione segnali 9 codici,    -50,    215010", 4, -50, 215010, 0},
      {"ripetizione segnali codici,    4900,    215000", 5, 4900, 215000, 0},
  };
  for (const auto& c : casi) {
    lettura_prova p = leggi(testo_linea(righe({"lunghezza percorso, 0", c.riga}), ""));
    EXPECT_EQ(p.m.codice_errore, c.codice) << c.riga;
    EXPECT_EQ(p.continua, c.codice == 0) << c.riga;
    EXPECT_EQ(p.m.tabella[86].inizio, c.inizio) << c.riga;
    EXPECT_EQ(p.m.tabella[86].fine, c.fine) << c.riga;
    EXPECT_EQ(p.m.tabella[86].posizione, c.codici) << c.riga;
    EXPECT_FALSE(p.fonte.presente(testo_sorgente::linea)) << c.riga;
  }
}

TEST(LettoreLineaTest, FaultsOfTheGeneralPartEndTheReading) {
  const struct {
    std::string caso;
    std::string testo;
    int32_t codice;
    int riga;
    bool eliminato;
  } casi[] = {
      {"no [generale]", righe({"     ", "lunghezza percorso, 3000", "[fine]"}), 102, 3, true},
      {"[generale] as the last field", righe({"     ", "x, [Generale]"}), 102, 2, true},
      {"route length above the limit",
       testo_linea(righe({"sfondo uno, 1", "lunghezza percorso, 1000001"}), ""), 1, 4, true},
      {"negative route length", testo_linea(righe({"lunghezza percorso, -50"}), ""), 1, 3, true},
  };
  for (const auto& c : casi) {
    lettura_prova p = leggi(c.testo, 1);
    EXPECT_FALSE(p.continua) << c.caso;
    EXPECT_EQ(p.m.codice_errore, c.codice) << c.caso;
    EXPECT_EQ(p.m.posizione_errore, 0) << c.caso;
    EXPECT_EQ(origine_ultimo(p.m), origine_errore::linea) << c.caso;
    EXPECT_EQ(riga_ultimo(p.m), c.riga) << c.caso;
    EXPECT_EQ(p.fonte.presente(testo_sorgente::linea), !c.eliminato) << c.caso;
    EXPECT_TRUE(p.fonte.presente(testo_sorgente::treno)) << c.caso;
    EXPECT_FALSE(griglia_dimensionata(p.m)) << c.caso;
  }
  lettura_prova lungo = leggi(testo_linea(righe({"lunghezza percorso, 1000001"}), ""));
  EXPECT_EQ(lungo.m.tabella[84].fine, 1000001);  // stored before the check

  // 1000000 is still accepted: (1000000 + 7000) / 50 = 20140.
  lettura_prova limite = leggi(testo_linea(righe({"lunghezza percorso, 1000000"}), ""));
  EXPECT_EQ(limite.m.codice_errore, 0);
  EXPECT_EQ(limite.m.ultima_cella, 20140);
}

TEST(LettoreLineaTest, AMissingLineTextGives101AndTouchesNothing) {
  modello m;
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::treno, "x");
  int32_t prossima = 0;
  EXPECT_FALSE(leggi_linea(m, fonte, prossima));
  EXPECT_EQ(m.codice_errore, 101);
  EXPECT_EQ(origine_ultimo(m), origine_errore::linea);
  EXPECT_EQ(riga_ultimo(m), 0);
  EXPECT_TRUE(fonte.presente(testo_sorgente::treno));
}

TEST(LettoreLineaTest, SomeGeneralKeywordsRespectCaseAndTheRouteLengthDoesNot) {
  // The section name matches with extra words and in capitals, and so does the route length: (3000
  // + 7000) / 50 = 200. Every other capitalised keyword here is passed over, leaving records 81 to
  // 83, 85 and 86 at zero.
  lettura_prova p =
      leggi(righe({"     ", "[GENERALE] della linea", "Lunghezza Percorso, 3000",
                   "Progressiva chilometrica uno, 104700, 20000, 0",
                   "progressiva chilometrica Due, 5000, 50, 0", "Sfondo uno, 1", "sfondo Tre, 2",
                   "Ripetizione segnali 9, 100, 200", "[fine]", "                "}));
  EXPECT_EQ(p.m.codice_errore, 0);
  EXPECT_EQ(p.m.tabella[84].fine, 3000);
  EXPECT_EQ(p.m.ultima_cella, 200);
  for (int r = 81; r <= 86; ++r) {
    const voce& v = p.m.tabella[r];
    if (r == 84) continue;
    EXPECT_EQ(v.inizio, 0) << r;
    EXPECT_EQ(v.fine, 0) << r;
    EXPECT_EQ(v.posizione, 0) << r;
  }
}

TEST(LettoreLineaTest, ATokenMatchingSeveralEntriesRunsEachInTableOrder) {
  // Whatever their order in the token, the entries read their values in the
  // order of the tests: background uno, due, tre; gradient before stretch.
  lettura_prova p =
      leggi(testo_linea(righe({"lunghezza percorso, 0", "sfondo tre due uno, 1, 2, 3"}),
                        righe({"montagna pendenza, 500, 4, 1000, 2000, 2"})));
  EXPECT_EQ(p.m.codice_errore, 0);
  EXPECT_EQ(p.m.tabella[85].inizio, 1);
  EXPECT_EQ(p.m.tabella[85].posizione, 2);
  EXPECT_EQ(p.m.tabella[85].fine, 3);
  // Gradient: 500 m is cell 10, where the value becomes 100 plus 4. Stretch: 1000 to 2000 m covers
  // cells 20 to 39 with ambiente 2.
  EXPECT_EQ(p.m.celle[9].pendenza, 100);
  EXPECT_EQ(p.m.celle[10].pendenza, 104);
  EXPECT_EQ(p.m.celle[19].ambiente, 0);
  EXPECT_EQ(p.m.celle[20].ambiente, 2);
  EXPECT_EQ(p.m.celle[39].ambiente, 2);
  EXPECT_EQ(p.m.celle[40].ambiente, 0);
}

TEST(LettoreLineaTest, TenCommentTokensAreSkippedInTheGeneralPart) {
  // A comment that itself holds a keyword is examined once ten comments
  // before it have been skipped.
  const struct {
    int commenti;
    int32_t sfondo;
  } casi[] = {{0, 0}, {9, 0}, {10, 7}};
  for (const auto& c : casi) {
    std::string generale = righe({"lunghezza percorso, 0"});
    for (int n = 0; n < c.commenti; ++n) generale += righe({"- nota " + std::to_string(n)});
    generale += righe({"-sfondo uno, 7"});
    lettura_prova p = leggi(testo_linea(generale, ""));
    EXPECT_EQ(p.m.codice_errore, 0) << c.commenti;
    EXPECT_EQ(p.m.tabella[85].inizio, c.sfondo) << c.commenti;
  }
}

TEST(LettoreLineaTest, OnlyASectionNameNotBeginningWithADashClosesTheGeneralPart) {
  std::string dieci_commenti;
  for (int n = 0; n < 10; ++n) dieci_commenti += righe({"- nota"});
  const struct {
    const char* campo;
    int32_t sfondo;  // 4 while the general part goes on
  } casi[] = {{"- [nota]", 4}, {"[nota", 4}, {"x - [nota]", 0}, {"nota]  [", 0}};
  // The ten comments use up the general part's skips, so each field in casi is examined. sfondo
  // uno stays at 0 once the part has closed.
  for (const auto& c : casi) {
    lettura_prova p = leggi(righe({"[generale]", "lunghezza percorso, 0"}) + dieci_commenti +
                            righe({c.campo, "sfondo uno, 4", "[fine]", ""}));
    EXPECT_EQ(p.m.codice_errore, 0) << c.campo;
    EXPECT_EQ(p.m.tabella[85].inizio, c.sfondo) << c.campo;
  }
}

TEST(LettoreLineaTest, TwoCommentTokensAreSkippedInTheFeaturePart) {
  // "- pendenza" is examined only as the third of consecutive comments.
  const struct {
    int commenti;
    bool preso;
  } casi[] = {{0, false}, {1, false}, {2, true}, {3, false}, {5, true}};
  for (const auto& c : casi) {
    std::string caratteristiche;
    for (int n = 0; n < c.commenti; ++n) caratteristiche += righe({"- Roma Tiburtina"});
    caratteristiche += righe({"- pendenza, 1000, 5"});
    lettura_prova p = leggi(testo_linea(righe({"lunghezza percorso, 0"}), caratteristiche));
    EXPECT_EQ(p.m.codice_errore, 0) << c.commenti;
    EXPECT_EQ(p.m.celle[0].pendenza, 100) << c.commenti;
    EXPECT_EQ(p.m.celle[20].pendenza, c.preso ? 105 : 100) << c.commenti;
  }
  // A plain line after a comment is read as usual: 1000 m is cell 20, where the value becomes 100
  // plus 5.
  lettura_prova p = leggi(testo_linea(righe({"lunghezza percorso, 0"}),
                                      righe({"- Roma Tiburtina", "pendenza, 1000, 5"})));
  EXPECT_EQ(p.m.celle[20].pendenza, 105);
}

TEST(LettoreLineaTest, TheCarriedFeaturesTakeEffect) {
  lettura_prova p = leggi(
      testo_linea(
          generale_portato,
          righe({"pendenza  , 500    , -7", "pendenza  , 2000   , -10", "[curve]",
                 "curvad2,   500,  300", "curvas3,  1000,  900", "[cartelli]",
                 "indicatori_vmax,  1050, 85, 90, 95, 0, 85, 90, 95, 0",
                 "indicatori_vmax,  175000,  100,  110,  120,  0,  ,  ,  ,  0", "[montagne]",
                 "montagna, 19400,21300,11", "montagna, 21650,22300,2", "montagna, 22450,24400,13",
                 "[indicazioni]", "cartello indicatore,  1100,  ( DOPPIO  ) ( BIVIO  ) (NOMENTANO)",
                 "CARTELLO INDICATORE, 5000, (SETTEBAGNI)"})),
      1);
  ASSERT_TRUE(p.continua);
  const modello& m = p.m;
  EXPECT_EQ(m.codice_errore, 0);
  // -7 from 500 m (cell 10) gives 93 on the base of 100. -10 from cell 40 then runs through cell
  // 4477, and cell 4478 stays 0.
  EXPECT_EQ(m.celle[9].pendenza, 100);
  EXPECT_EQ(m.celle[10].pendenza, 93);
  EXPECT_EQ(m.celle[39].pendenza, 93);
  EXPECT_EQ(m.celle[40].pendenza, 90);
  EXPECT_EQ(m.celle[4477].pendenza, 90);
  EXPECT_EQ(m.celle[4478].pendenza, 0);

  // Speed boards sit one cell past their position, so 1050 m gives cell 22 and 175000 m gives cell
  // 3501. Their values are stored converted, not as written.
  EXPECT_EQ(m.celle[22].tipo, tipo_indicatori_v_max);
  EXPECT_EQ(m.celle[22].valore_1, 1717);
  EXPECT_EQ(m.celle[22].valore_2, 1818);
  EXPECT_EQ(m.celle[22].valore_3, 1919);
  EXPECT_EQ(m.celle[3501].valore_1, 2000);
  EXPECT_EQ(m.celle[3501].valore_3, 2400);

  // The stretches take cells 388 to 425, 433 to 445 and 449 to 487, with ambiente reduced by 10
  // above 10, and the first object at 391.
  EXPECT_EQ(m.celle[400].ambiente, 1);
  EXPECT_EQ(m.celle[391].tipo, tipo_montagna);
  EXPECT_EQ(m.celle[440].ambiente, 2);
  EXPECT_EQ(m.celle[460].ambiente, 3);
  EXPECT_EQ(m.numero_tratti, 3);

  // Name boards store their record number in the cell and their text in that record, counting down
  // from 80: 1100 m gives cell 23 and 5000 m gives cell 101.
  EXPECT_EQ(m.celle[23].tipo, tipo_cartello);
  EXPECT_EQ(m.celle[23].valore_1, 80);
  EXPECT_EQ(m.tabella[80].nome, "( DOPPIO  ) ( BIVIO  ) (NOMENTANO)");
  EXPECT_EQ(m.celle[101].valore_1, 79);
  EXPECT_EQ(m.tabella[79].nome, "(SETTEBAGNI)");
  EXPECT_EQ(p.prossima, 78);

  // The curves turned the plan: metre 501 is the first turned one.
  const tracciato_piano t = per_metri(m.tracciato);
  EXPECT_EQ(t.valore(500, 0), 0.0);
  EXPECT_DOUBLE_EQ(t.valore(501, 0), 0.0002);
  // The left-hand curve bends the step back.
  EXPECT_LT(t.valore(1001, 0) - t.valore(1000, 0), t.valore(1000, 0) - t.valore(999, 0));
  EXPECT_EQ(t.etichetta_di(223998, 1), etichetta::doppio);
  EXPECT_EQ(t.etichetta_di(223999, 1), etichetta::vuoto);
}

TEST(LettoreLineaTest, FaultsOfTheFeaturePartRecordTheirPositionAndLine) {
  // With length 0 the last cell is 140, at 7000 m, and a position may lie at most 100 m before it.
  // So 6900 passes, while 6901 gives fault 15 and lets compiling go on. Faults 103, 6 and 21 stop
  // it. The board at 1075 m falls on 1075 / 50 + 1 = 22.5, rounded to 22, the cell already taken
  // at 1050 m.
  const std::string base = righe({"lunghezza percorso, 0"});  // cells 0 to 140
  const struct {
    std::string caso;
    std::string caratteristiche;
    int32_t j, codice, posizione;
    int riga;  // of the whole text: the features start at line 5
    bool continua;
  } casi[] = {
      {"gradient beyond the grid", righe({"pendenza, 6900, 1", "pendenza, 6901, 2"}), 0, 15, 6901,
       6, true},
      {"curve beyond the grid", righe({"curvad1, 6901, 10"}), 1, 15, 6901, 5, true},
      {"stretch beyond the grid", righe({"montagna, 6901, 7000, 1"}), 0, 15, 6901, 5, true},
      {"boards beyond the grid", righe({"indicatori_vmax, 6901, 1,1,1,1,1,1,1,1"}), 0, 15, 6901, 5,
       true},
      {"name board beyond the grid", righe({"cartello indicatore, 6901, (X)"}), 0, 15, 6901, 5,
       true},
      {"curve without a class digit", righe({"curvad, 500, 300"}), 1, 103, 0, 5, false},
      {"name board on a taken cell",
       righe({"cartello indicatore, 1050, (A)", "- x", "cartello indicatore, 1075, (B)"}), 0, 6,
       1075, 7, false},
      {"boards on a taken cell",
       righe({"cartello indicatore, 1050, (A)", "indicatori_vmax, 1060, 1,1,1,1,1,1,1,1"}), 0, 21,
       1060, 6, false},
  };
  for (const auto& c : casi) {
    lettura_prova p = leggi(testo_linea(base, c.caratteristiche), c.j);
    EXPECT_EQ(p.continua, c.continua) << c.caso;
    EXPECT_EQ(p.m.codice_errore, c.codice) << c.caso;
    EXPECT_EQ(p.m.posizione_errore, c.posizione) << c.caso;
    EXPECT_EQ(origine_ultimo(p.m), origine_errore::linea) << c.caso;
    EXPECT_EQ(riga_ultimo(p.m), c.riga) << c.caso;
    EXPECT_FALSE(p.fonte.presente(testo_sorgente::linea)) << c.caso;
    EXPECT_TRUE(p.fonte.presente(testo_sorgente::treno)) << c.caso;
  }
}

TEST(LettoreLineaTest, TheBoundsRuleAcceptsUpTo100MetresBeforeTheLastCell) {
  // The last cell, 4480, lies at 224000 m, so 223900 is the last position accepted; that gradient
  // starts at cell 4478.
  lettura_prova p = leggi(testo_linea(generale_portato, righe({"pendenza, 223900, 3"})));
  EXPECT_EQ(p.m.codice_errore, 0);
  EXPECT_EQ(p.m.celle[4477].pendenza, 100);
  EXPECT_EQ(p.m.celle[4478].pendenza, 103);

  // After a position beyond the grid the rest of the text is ignored, and the
  // gradient is still finished.
  lettura_prova oltre = leggi(testo_linea(
      generale_portato,
      righe({"pendenza, 1000, 4", "pendenza, 223901, 3", "cartello indicatore, 1050, (A)"})));
  EXPECT_TRUE(oltre.continua);
  EXPECT_EQ(oltre.m.codice_errore, 15);
  EXPECT_EQ(oltre.m.posizione_errore, 223901);
  EXPECT_EQ(oltre.m.celle[22].tipo, tipo_vuoto);
  EXPECT_EQ(oltre.m.celle[4477].pendenza, 104);
}

TEST(LettoreLineaTest, WithoutThePlanCurvesPassAsTokens) {
  const std::string caratteristiche = righe({"curvas3,  1000,  900", "CurvaD2, 2000, 300"});
  // With j = 0 the curve rows match no keyword, so they neither fault nor build a plan.
  lettura_prova senza = leggi(testo_linea(righe({"lunghezza percorso, 0"}), caratteristiche), 0);
  EXPECT_EQ(senza.m.codice_errore, 0);
  EXPECT_FALSE(senza.m.tracciato.presente());
  lettura_prova con = leggi(testo_linea(righe({"lunghezza percorso, 0"}), caratteristiche), 1);
  EXPECT_EQ(con.m.codice_errore, 0);
  const tracciato_piano t = per_metri(con.m.tracciato);
  EXPECT_DOUBLE_EQ(t.valore(1001, 0), -0.0004);
  // "CurvaD2" turns to the right: the step along coordinate 0 grows again.
  EXPECT_GT(t.valore(2001, 0) - t.valore(2000, 0), t.valore(2000, 0) - t.valore(1999, 0));
}

TEST(LettoreLineaTest, TheLastFieldIsNeverInterpreted) {
  // A value ending the text without a line end is still read.
  const std::string generale = righe({"lunghezza percorso, 0"});
  // Ended right after its last value, an entry still takes effect.
  lettura_prova valori =
      leggi(righe({"[generale]"}) + generale + righe({"[pendenze]"}) + "pendenza, 1000, 5");
  EXPECT_EQ(valori.m.codice_errore, 0);
  EXPECT_EQ(valori.m.celle[20].pendenza, 105);
  // A keyword as the very last field does nothing (and reads no values).
  for (const char* fine : {"pendenza", "cartello indicatore\r\n", "indicatori_vmax  "}) {
    lettura_prova p = leggi(righe({"[generale]"}) + generale + righe({"[pendenze]"}) + fine);
    EXPECT_EQ(p.m.codice_errore, 0) << fine;
    EXPECT_TRUE(p.continua) << fine;
    EXPECT_EQ(p.m.celle[0].pendenza, 100) << fine;
  }
}

TEST(LettoreLineaTest, TheEightiethNameBoardGives104) {
  std::string cartelli;
  for (int n = 0; n < 80; ++n) {
    cartelli += righe({"cartello indicatore, " + std::to_string(1000 + 100 * n) + ", (C" +
                       std::to_string(n) + ")"});
  }
  lettura_prova p = leggi(testo_linea(righe({"lunghezza percorso, 20000"}), cartelli));
  EXPECT_FALSE(p.continua);
  EXPECT_EQ(p.m.codice_errore, errore_troppi_cartelli);
  EXPECT_EQ(p.m.posizione_errore, 8900);
  EXPECT_EQ(riga_ultimo(p.m), 84);
  EXPECT_EQ(p.m.tabella[2].nome, "(C78)");
  EXPECT_EQ(p.m.tabella[1].nome, "");
  EXPECT_FALSE(p.fonte.presente(testo_sorgente::linea));
}

TEST(LettoreLineaTest, WithoutARouteLengthTheFirstUseOfTheGridFails) {
  const struct {
    const char* caso;
    std::string testo;
    int32_t j;
    int riga;
  } casi[] = {
      {"plan start points", testo_linea(righe({"sfondo uno, 1"}), righe({"pendenza, 0, 1"})), 1, 4},
      {"first feature", testo_linea(righe({"sfondo uno, 1"}), righe({"pendenza, 0, 1"})), 0, 5},
      {"finishing step", testo_linea(righe({"sfondo uno, 1"}), ""), 0, 6},
  };
  for (const auto& c : casi) {
    modello m;
    m.j = c.j;
    fonte_in_memoria fonte;
    fonte.metti(testo_sorgente::linea, c.testo);
    int32_t prossima = 0;
    try {
      leggi_linea(m, fonte, prossima);
      ADD_FAILURE() << c.caso;
    } catch (const guasto_esecuzione& g) {
      EXPECT_EQ(g.riga(), c.riga) << c.caso;
    }
    EXPECT_EQ(m.tabella[85].inizio, 1) << c.caso;
    EXPECT_FALSE(m.tracciato.presente()) << c.caso;
  }
}
