#include "decompila_testi.h"

#include <gtest/gtest.h>

#include <sstream>

#include "compila_testi.h"
#include "driver/avvio.h"
#include "driver/stato_uscita.h"
#include "esporta_testi.h"
#include "mostra_file.h"
#include "support/cartella_temporanea.h"

namespace {

struct uscita {
  int stato;
  std::string out;
  std::string err;
};

uscita decompila(const std::filesystem::path& cartella, bool sostituisci = false,
                 const std::string& nome = scenario_portato,
                 const std::string& treno = treno_portato) {
  std::ostringstream out, err;
  const int stato = decompila_testi(cartella, nome, treno, sostituisci, out, err);
  return {stato, out.str(), err.str()};
}

// Compiles the texts in cartella and returns only the status; the messages go to local streams and
// are dropped.
int compila(const std::filesystem::path& cartella, bool senza_piano = false,
            const std::string& nome = scenario_portato, const std::string& treno = treno_portato) {
  std::ostringstream out, err;
  return compila_testi(cartella, nome, treno, senza_piano, true, out, err);
}

// Names belonging to the carried scenario: one line text and one train text.
const char* const testo_linea = "Alvena_Brisco2_linea.txt";
const char* const testo_treno = "Alvena_Brisco2_57291-.txt";
// The index order matters: the loops below skip index 0, the line .dat, when senza_piano is set,
// and compare only indices 1 and 2.
const char* const binari[] = {"Alvena_Brisco2_linea.dat", "Alvena_Brisco2_57291.sim",
                              "Alvena_Brisco2_57291.dat"};

// The carried scenario's binary files, alone in a directory.
void solo_binari(const cartella_temporanea& c, bool senza_piano) {
  std::ostringstream o, e;
  ASSERT_EQ(esporta_testi(c.percorso(), false, o, e), uscita_riuscita);
  ASSERT_EQ(compila(c.percorso(), senza_piano), uscita_riuscita);
  std::filesystem::remove(c / testo_linea);
  std::filesystem::remove(c / testo_treno);
}

}  // namespace

TEST(DecompilaTestiTest, CompiledFilesComeBackAsTextsThatCompileIntoTheSameBytes) {
  // Both modes are run, and SCOPED_TRACE tags any failure with the mode that produced it.
  for (bool senza_piano : {false, true}) {
    SCOPED_TRACE(senza_piano);
    cartella_temporanea c;
    solo_binari(c, senza_piano);
    // When senza_piano is set, prima[0] stays empty and is never compared.
    std::string prima[3];
    for (int k = senza_piano ? 1 : 0; k < 3; ++k) prima[k] = leggi_tutto(c / binari[k]);

    const uscita u = decompila(c.percorso());
    EXPECT_EQ(u.stato, uscita_riuscita) << u.err;
    EXPECT_EQ(u.err, "");
    // The line text is reported before the train text, one "wrote" line each.
    EXPECT_EQ(u.out, "wrote " + (c / testo_linea).string() + "\nwrote " +
                         (c / testo_treno).string() + "\n");
    // The binary files were only read.
    for (int k = senza_piano ? 1 : 0; k < 3; ++k) {
      EXPECT_TRUE(leggi_tutto(c / binari[k]) == prima[k]) << binari[k];
    }
    const std::string linea = leggi_tutto(c / testo_linea);
    // The recovered line text contains "curva" exactly when the files were compiled without
    // senza_piano.
    EXPECT_EQ(linea.find("curva") == std::string::npos, senza_piano);

    ASSERT_EQ(compila(c.percorso(), senza_piano), uscita_riuscita);
    for (int k = senza_piano ? 1 : 0; k < 3; ++k) {
      EXPECT_TRUE(leggi_tutto(c / binari[k]) == prima[k]) << binari[k] << " differs";
    }
    // Decompiling the recompiled files gives the same texts.
    const std::string treno = leggi_tutto(c / testo_treno);
    // sostituisci must be true here because both texts now exist; without it the call would
    // refuse, as the next test shows.
    EXPECT_EQ(decompila(c.percorso(), true).stato, uscita_riuscita);
    EXPECT_EQ(leggi_tutto(c / testo_linea), linea);
    EXPECT_EQ(leggi_tutto(c / testo_treno), treno);
  }
}

TEST(DecompilaTestiTest, TextsAlreadyThereAreKeptUnlessToldToReplaceThem) {
  cartella_temporanea c;
  solo_binari(c, true);
  scrivi_tutto(c / testo_treno, "my own");
  const uscita u = decompila(c.percorso());
  EXPECT_EQ(u.stato, uscita_file_non_scritto);
  EXPECT_EQ(u.err, "scenario: " + (c / testo_treno).string() +
                       ": already exists; nothing written (--force replaces the texts)\n");
  EXPECT_EQ(leggi_tutto(c / testo_treno), "my own");
  // A single existing text stops the whole run, so the line text, which did not exist, is not
  // written either.
  EXPECT_FALSE(std::filesystem::exists(c / testo_linea));
  EXPECT_EQ(decompila(c.percorso(), true).stato, uscita_riuscita);
  EXPECT_NE(leggi_tutto(c / testo_treno), "my own");
}

TEST(DecompilaTestiTest, FilesNoTextCanHaveProducedAreRefusedAndNothingIsWritten) {
  cartella_temporanea c;
  solo_binari(c, true);
  std::string celle = leggi_tutto(c / binari[2]);
  // 15 * 100 = 1500 is the byte offset of cell 100, going by the expected message. That message
  // also gives the cell's span as 5000 to 5049 m.
  celle[15 * 100] = 7;  // cell 100's type
  scrivi_tutto(c / binari[2], celle);
  const uscita u = decompila(c.percorso());
  EXPECT_EQ(u.stato, uscita_file_non_scritto);
  // The check happens before any writing, so the error names the offending binary and both texts
  // stay absent.
  EXPECT_EQ(u.err, "scenario: " + (c / binari[2]).string() +
                       ": cell 100 (5000 to 5049 m): tipo is 7, not a cell type any placement "
                       "writes; nothing written\n");
  EXPECT_EQ(u.out, "");
  EXPECT_FALSE(std::filesystem::exists(c / testo_linea));
  EXPECT_FALSE(std::filesystem::exists(c / testo_treno));
}

TEST(DecompilaTestiTest, MissingFilesAreNamed) {
  cartella_temporanea c;
  const uscita u = decompila(c.percorso());
  EXPECT_EQ(u.stato, uscita_file_non_scritto);
  // The test only requires that the .sim path appears somewhere in the message, not its exact
  // wording.
  EXPECT_NE(u.err.find((c / binari[1]).string()), std::string::npos) << u.err;
  EXPECT_FALSE(std::filesystem::exists(c / testo_linea));
}

// Files compiled from texts whose completion pass found no room: decompiled
// as far as they are consistent, with a warning, and a status that says so.
TEST(DecompilaTestiTest, FilesOfFaultyTextsAreDecompiledWithAWarning) {
  cartella_temporanea c;
  scrivi_tutto(c / "Prova_linea.txt",
               "[generale]\r\nlunghezza percorso, 10000\r\n[pendenze]\r\n[fine]\r\n \r\n");
  // A slow-down at cell 101 whose first window before it (cells 96, 95, 94)
  // is full of code points.
  scrivi_tutto(c / "Prova_7-.txt",
               "[generale]\r\nrallentamento, 5000, 60, 500, 0, 0, 0\r\n"
               "abbattimento, 4800, 270\r\nabbattimento, 4750, 270\r\nabbattimento, 4700, 270\r\n"
               "[fine]\r\n");
  ASSERT_EQ(compila(c.percorso(), true, "Prova", "7"), uscita_guasto_registrato);
  std::filesystem::remove(c / "Prova_linea.txt");
  std::filesystem::remove(c / "Prova_7-.txt");

  const uscita u = decompila(c.percorso(), false, "Prova", "7");
  // Even with the inexact status and a warning, both texts are written, as the checks after the
  // message confirm.
  EXPECT_EQ(u.stato, uscita_non_esatta);
  EXPECT_EQ(u.err,
            "scenario: warning: not an exact round trip: compiling the recovered texts records, in "
            "the completion pass, fault 12 at 5050 m: no free cell in a window before a slow-down "
            "start (the files hold what these texts cannot give: they were compiled from texts "
            "that recorded a fault, or that place things in another order)\n");
  EXPECT_TRUE(std::filesystem::exists(c / "Prova_linea.txt"));
  EXPECT_TRUE(std::filesystem::exists(c / "Prova_7-.txt"));
}

// The edit cycle of docs/strumento.md: decompile, change a station's time, compile,
// and the dump shows the new time.
TEST(DecompilaTestiTest, AStationTimeEditedInTheRecoveredTextReachesTheFiles) {
  cartella_temporanea c;
  solo_binari(c, true);
  ASSERT_EQ(decompila(c.percorso()).stato, uscita_riuscita);
  std::string treno = leggi_tutto(c / testo_treno);
  const std::string vecchia = "   17,   50,    0,    ROMA TERMINI";
  const size_t dove = treno.find(vecchia);
  ASSERT_NE(dove, std::string::npos);
  // Changing the minutes from 50 to 55 should move the stored time from 64200 s (17*3600 + 50*60)
  // to 64500 s.
  treno.replace(dove, vecchia.size(), "   17,   55,    0,    ROMA TERMINI");
  scrivi_tutto(c / testo_treno, treno);
  ASSERT_EQ(compila(c.percorso(), true), uscita_riuscita);

  std::ostringstream out, err;
  // The .sim file is dumped as text, and the dump is searched for the station and its new time.
  ASSERT_EQ(mostra_file(c / binari[1], false, out, err), uscita_riuscita);
  // 17:55:00 is 64500 s after midnight.
  EXPECT_NE(out.str().find("ROMA TERMINI"), std::string::npos);
  EXPECT_NE(out.str().find("orario 64500"), std::string::npos) << out.str().substr(0, 800);
}

// The names are stored in the files in Windows-1252: a name with a letter
// beyond ASCII is compared, and written back, as the files hold it.
TEST(DecompilaTestiTest, ANameWithALetterBeyondAsciiComesBackAsCompiled) {
  cartella_temporanea c;
  std::ostringstream o, e;
  ASSERT_EQ(esporta_testi(c.percorso(), false, o, e), uscita_riuscita);
  // The bytes are UTF-8 escapes. The train literal is split before "7" because a hex escape
  // absorbs every following hex digit, so "\xBA7" would not end at BA.
  const std::string nome = "Citt\xC3\xA0", treno =
                                               "N\xC2\xBA"
                                               "7";
  std::filesystem::rename(c / testo_linea, c / (nome + "_linea.txt"));
  std::filesystem::rename(c / testo_treno, c / (nome + "_" + treno + "-.txt"));
  // The renamed texts must match the new name and train, since compila builds its file names from
  // both.
  ASSERT_EQ(compila(c.percorso(), false, nome, treno), uscita_riuscita);
  std::filesystem::remove(c / (nome + "_linea.txt"));
  std::filesystem::remove(c / (nome + "_" + treno + "-.txt"));
  const uscita u = decompila(c.percorso(), false, nome, treno);
  EXPECT_EQ(u.stato, uscita_riuscita) << u.err;
  EXPECT_TRUE(std::filesystem::exists(c / (nome + "_linea.txt")));
}
