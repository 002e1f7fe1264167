/*
 * Tests memorizza_percorso, which compiles the line and service texts from a source into a modello
 * and writes binary files into a directory. Those files are <scenario>_linea.dat for the plan,
 * <scenario>_<train>.sim for the table and <scenario>_<train>.dat for the cells. The returned
 * esito_build tells how the build ended, carries an error number or message, and lists the paths
 * written in order. The cases cover an absent grid and a failed write. They also cover a plan
 * written with j 1 but not with j 0, and integrity-slot conflicts that stop the build before any
 * write. The last is a completion-pass fault after which the files are still written.
 */
#include "driver/memorizza_percorso.h"

#include <gtest/gtest.h>

#include "support/cartella_temporanea.h"
#include "support/guasti.h"

namespace {

modello modello_nominato() {
  modello m;
  // Every expected file name below is built from these two values.
  m.nome_scenario = "Alvena_Brisco2";
  m.numero_treno = "57291";
  return m;
}

// A line text of length 0 with no curves: grid cells 0 to 140, plan metres
// 0 to 7000.
fonte_in_memoria linea_corta() {
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea,
              "     \r\n[generale]\r\nlunghezza percorso, 0\r\n[pendenze]\r\n"
              "pendenza, 500, -7\r\n[fine]\r\n                \r\n");
  return fonte;
}

}  // namespace

TEST(MemorizzaPercorsoTest, AnUnsizedGridWritesNoBinaryFile) {
  cartella_temporanea c;
  modello m = modello_nominato();
  fonte_in_memoria fonte;
  // With an empty source there is no text to size a grid from, so the build ends as
  // griglia_assente and writes nothing.
  const esito_build b = memorizza_percorso(m, 1, fonte, c.percorso());
  EXPECT_EQ(b.come, esito_build::fine::griglia_assente);
  EXPECT_EQ(elenco(c.percorso()), "");
}

TEST(MemorizzaPercorsoTest, AFailedWriteNamesTheFileAndStops) {
  cartella_temporanea c;
  // A directory at the table file's path makes that write fail.
  std::filesystem::create_directory(c / "Alvena_Brisco2_57291.sim");
  modello m = modello_nominato();
  fonte_in_memoria fonte = linea_corta();
  // With j 0 no plan is written, so the table file is the first write and the one that fails.
  const esito_build b = memorizza_percorso(m, 0, fonte, c.percorso());
  ASSERT_EQ(b.come, esito_build::fine::file_non_scritto);
  // rfind from position 0 can only match at the start, so this checks that the message begins with
  // the failed path and a colon.
  EXPECT_EQ(b.messaggio.rfind((c / "Alvena_Brisco2_57291.sim").string() + ": ", 0), 0u);
  // The cell file comes after the table file and is not written.
  EXPECT_FALSE(std::filesystem::exists(c / "Alvena_Brisco2_57291.dat"));
}

TEST(MemorizzaPercorsoTest, ALineWithoutRouteLengthWritesNoBinaryFile) {
  cartella_temporanea c;
  modello m = modello_nominato();
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, "[generale]\r\nsfondo uno, 1\r\n[fine]\r\n\r\n");
  const esito_build b = memorizza_percorso(m, 1, fonte, c.percorso());
  EXPECT_EQ(b.come, esito_build::fine::griglia_assente);
  // A line text without lunghezza percorso records code 25 and leaves no grid sized.
  EXPECT_EQ(m.codice_errore, 25);
  // The line text is gone from the source even though the build stopped.
  EXPECT_FALSE(fonte.presente(testo_sorgente::linea));
  EXPECT_EQ(elenco(c.percorso()), "");
}

TEST(MemorizzaPercorsoTest, AStraightRouteOfLengthZeroWritesItsPlan) {
  cartella_temporanea c;
  modello m = modello_nominato();
  fonte_in_memoria fonte = linea_corta();
  const esito_build b = memorizza_percorso(m, 1, fonte, c.percorso());
  ASSERT_EQ(b.come, esito_build::fine::completata);
  EXPECT_FALSE(fonte.presente(testo_sorgente::linea));

  const std::string piano = leggi_tutto(c / "Alvena_Brisco2_linea.dat");
  ASSERT_EQ(piano.size(), 139964u);
  // The length 18 is needed because the literals hold NUL bytes, where a plain const char*
  // constructor would stop.
  const std::string coordinata_0("\x02\0\0\0\x02\0\0\0\x05\0\0\0\0\0\0\0\0\0", 18);
  const std::string coordinata_1("\x02\0\0\0\x02\0\x01\0\x05\0\0\0\0\0\0\0\0\x40", 18);
  EXPECT_EQ(piano.substr(0, 18), coordinata_0);
  // 10 × 7000 − 18 = 69982 is the offset of the second expected record, and 70000 − 22 = 69978
  // starts the four zero bytes checked just before it.
  EXPECT_EQ(piano.substr(10 * 7000 - 18, 18), coordinata_1);
  // The last two metres of each coordinate are empty.
  EXPECT_EQ(piano.substr(10 * 7000 - 22, 4), std::string(4, '\0'));
  EXPECT_EQ(piano.substr(piano.size() - 4), std::string(4, '\0'));

  // Only the size of the table file is checked.
  EXPECT_EQ(leggi_tutto(c / "Alvena_Brisco2_57291.sim").size(), 2977u);
  const std::string celle = leggi_tutto(c / "Alvena_Brisco2_57291.dat");
  // The grid runs from cell 0 to 140, so 141 cells of 15 bytes give 2115 bytes.
  ASSERT_EQ(celle.size(), 15u * 141);
  // Offset 15 × 9 + 13 = 148 is byte 13 of cell 9 and 163 is byte 13 of cell 10; the two expected
  // values differ by 7, the size of the -7 gradient entry.
  EXPECT_EQ(static_cast<uint8_t>(celle[15 * 9 + 13]), 100);  // gradient before 500 m
  EXPECT_EQ(static_cast<uint8_t>(celle[15 * 10 + 13]), 93);
}

TEST(MemorizzaPercorsoTest, WithJZeroNoPlanIsBuiltAndAnOldPlanFileStays) {
  cartella_temporanea c;
  // An old plan file is left in place to see whether a j 0 build touches it.
  scrivi_tutto(c / "Alvena_Brisco2_linea.dat", "vecchio");
  modello m = modello_nominato();
  fonte_in_memoria fonte = linea_corta();
  const esito_build b = memorizza_percorso(m, 0, fonte, c.percorso());
  ASSERT_EQ(b.come, esito_build::fine::completata);
  // With j 0 the model holds no plan at all, not just an unwritten one.
  EXPECT_FALSE(m.tracciato.presente());
  EXPECT_EQ(leggi_tutto(c / "Alvena_Brisco2_linea.dat"), "vecchio");
  EXPECT_EQ(elenco(c.percorso()),
            "Alvena_Brisco2_57291.dat\nAlvena_Brisco2_57291.sim\nAlvena_Brisco2_linea.dat\n");
}

// Something in cell 1 fills a slot of the integrity stamp: the build stops
// with the error box's number and writes no binary file.
TEST(MemorizzaPercorsoTest, ATakenIntegritySlotStopsTheBuildBeforeAnyBinaryFile) {
  struct caso {
    const char* servizio;
    int32_t numero;
  };
  const caso casi[] = {
      // A signal at metre 0 stands in cell 1 with s1 x 10 + d1 = 20.
      {"[generale]\r\nsegnale, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0\r\n[fine]\r\n", 1250},
      // s1 x 10 + d1 = 0 but s2 x 10 + d2 = 30.
      {"[generale]\r\nsegnale, 0, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0\r\n[fine]\r\n", 1251},
      // A slow-down starting in cell 8 with code points in cells 2 and 3: the
      // completion pass puts its code into cell 1.
      {"[generale]\r\nrallentamento, 350, 120, 1000, 0, 0, 0\r\n"
       "abbattimento, 100, 270\r\nabbattimento, 150, 270\r\n[fine]\r\n",
       1250},
  };
  for (const caso& k : casi) {
    cartella_temporanea c;
    modello m = modello_nominato();
    fonte_in_memoria fonte = linea_corta();
    // Each case adds a service text to the short line of linea_corta.
    fonte.metti(testo_sorgente::treno, k.servizio);
    const esito_build b = memorizza_percorso(m, 1, fonte, c.percorso());
    // In each case codice_errore stays 0: the conflict shows only as errore_box with its own
    // number.
    EXPECT_EQ(m.codice_errore, 0) << k.servizio;
    EXPECT_EQ(b.come, esito_build::fine::errore_box);
    EXPECT_EQ(b.numero_errore, k.numero);
    // The conflict is found before the first write, so the directory stays empty even though j is
    // 1.
    EXPECT_EQ(elenco(c.percorso()), "");
  }
}

TEST(MemorizzaPercorsoTest, AFaultOfTheCompletionPassStillWritesTheFiles) {
  cartella_temporanea c;
  modello m = modello_nominato();
  fonte_in_memoria fonte = linea_corta();
  // A slow-down starting in cell 30 whose nearest window, cells 25, 24 and
  // 23, is taken by code points.
  fonte.metti(testo_sorgente::treno,
              "[generale]\r\nrallentamento, 1450, 120, 1000, 0, 0, 0\r\n"
              "abbattimento, 1250, 270\r\nabbattimento, 1200, 270\r\n"
              "abbattimento, 1150, 270\r\n[fine]\r\n");
  const esito_build b = memorizza_percorso(m, 1, fonte, c.percorso());
  EXPECT_EQ(b.come, esito_build::fine::completata);
  // The fault is recorded with code 12 at position 1500 and traced to the completion pass, yet the
  // build still ends as completata.
  EXPECT_EQ(m.codice_errore, 12);
  EXPECT_EQ(m.posizione_errore, 1500);
  EXPECT_EQ(origine_ultimo(m), origine_errore::completamento);
  EXPECT_EQ(elenco(c.percorso()),
            "Alvena_Brisco2_57291.dat\nAlvena_Brisco2_57291.sim\nAlvena_Brisco2_linea.dat\n");
  // The stamp is in place.
  EXPECT_EQ(m.celle[1].valore_1, 5121);
}

TEST(MemorizzaPercorsoTest, TheFilesWrittenAreNamedInTheOrderWritten) {
  const struct {
    int32_t j;
    std::vector<std::string> scritti;
  } casi[] = {
      {1, {"Alvena_Brisco2_linea.dat", "Alvena_Brisco2_57291.sim", "Alvena_Brisco2_57291.dat"}},
      {0, {"Alvena_Brisco2_57291.sim", "Alvena_Brisco2_57291.dat"}},
  };
  for (const auto& k : casi) {
    cartella_temporanea c;
    modello m = modello_nominato();
    fonte_in_memoria fonte = linea_corta();
    const esito_build b = memorizza_percorso(m, k.j, fonte, c.percorso());
    ASSERT_EQ(b.come, esito_build::fine::completata);
    std::vector<std::string> scritti;
    for (const auto& p : b.scritti) {
      // Each returned path lies directly in the output directory.
      EXPECT_EQ(p.parent_path(), c.percorso());
      scritti.push_back(p.filename().string());
    }
    // The order of b.scritti matters: with j 1 the plan comes first, then the table, then the cell
    // file.
    EXPECT_EQ(scritti, k.scritti) << "j = " << k.j;
  }
}
