/*
 * Checks how a file-backed source of the line and service texts reports trouble. leggi returns
 * nullopt both for a missing text and for one it refuses, and guasto() tells the two apart. It
 * stays ok on absence and carries "<path>: <reason>" on refusal. The first failure stays the one
 * reported through later calls, and elimina deletes a text file but leaves a directory standing in
 * its place.
 */
#include "driver/fonte_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "driver/lettura_sicura.h"
#include "support/cartella_temporanea.h"

TEST(FonteFileTest, AMissingTextIsAbsentAndNoFailure) {
  cartella_temporanea c;
  fonte_file fonte(c / "L.txt", c / "T.txt");
  EXPECT_EQ(fonte.leggi(testo_sorgente::linea), std::nullopt);
  fonte.elimina(testo_sorgente::treno);
  EXPECT_TRUE(fonte.guasto().ok()) << fonte.guasto().messaggio();
}

TEST(FonteFileTest, ATextThatCannotBeReadIsAFailureNamingIt) {
  struct caso {
    const char* etichetta;
    std::function<void(const std::filesystem::path&)> prepara;
    std::string motivo;
  };
  const caso casi[] = {
      {"a directory", [](const auto& p) { std::filesystem::create_directory(p); },
       "is a directory"},
      {"a FIFO", [](const auto& p) { ::mkfifo(p.c_str(), 0600); }, "is a FIFO"},
      {"a link to an endless device",
       [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is a character device"},
      {"a text over the limit",
       [](const auto& p) {
         scrivi_tutto(p, "");
         // Growing an empty file to the limit plus one gives an over-limit text without writing
         // its bytes; the expected reason shows the text limit is 4194304 bytes.
         std::filesystem::resize_file(p, limite_testo.byte + 1);
       },
       "over 4194304 bytes, the most a line or service text can hold"},
  };
  for (const caso& k : casi) {
    for (const testo_sorgente quale : {testo_sorgente::linea, testo_sorgente::treno}) {
      cartella_temporanea c;
      // Only the text under test is spoiled; the other stays a readable file, so any failure seen
      // comes from the chosen one.
      const std::filesystem::path guasto = c / (quale == testo_sorgente::linea ? "L.txt" : "T.txt");
      scrivi_tutto(c / "L.txt", "linea");
      scrivi_tutto(c / "T.txt", "treno");
      // Removed first because making a directory, FIFO or link over an existing path fails.
      std::filesystem::remove(guasto);
      k.prepara(guasto);
      fonte_file fonte(c / "L.txt", c / "T.txt");
      EXPECT_EQ(fonte.leggi(quale), std::nullopt) << k.etichetta;
      ASSERT_FALSE(fonte.guasto().ok()) << k.etichetta;
      EXPECT_EQ(fonte.guasto().messaggio(), guasto.string() + ": " + k.motivo) << k.etichetta;
      // The first failure is the one reported.
      std::filesystem::remove_all(guasto);
      // A second, different fault is made here; the message checked below must still be the first
      // one.
      std::filesystem::create_directory(guasto);
      fonte.elimina(quale);
      EXPECT_EQ(fonte.guasto().messaggio(), guasto.string() + ": " + k.motivo) << k.etichetta;
    }
  }
}

TEST(FonteFileTest, DeletingNeverRemovesADirectoryInTheTextsPlace) {
  cartella_temporanea c;
  std::filesystem::create_directory(c / "L.txt");
  scrivi_tutto(c / "T.txt", "treno");
  fonte_file fonte(c / "L.txt", c / "T.txt");
  fonte.elimina(testo_sorgente::treno);
  EXPECT_TRUE(fonte.guasto().ok());
  fonte.elimina(testo_sorgente::linea);
  // The capitalised reason is the system's error text for EISDIR, unlike the lowercase wording the
  // reader uses when it refuses to read a directory.
  EXPECT_EQ(fonte.guasto().messaggio(), (c / "L.txt").string() + ": Is a directory");
  EXPECT_EQ(elenco(c.percorso()), "L.txt\n");
}

TEST(FonteFileTest, TheAuthorsTextsAreReadAndKept) {
  cartella_temporanea c;
  scrivi_tutto(c / "L.txt", "linea\r\n");
  // With the third argument true, leggi returns the bytes unchanged, CR LF included, and elimina
  // leaves the file on disk.
  fonte_file fonte(c / "L.txt", c / "T.txt", true);
  EXPECT_EQ(fonte.leggi(testo_sorgente::linea), "linea\r\n");
  fonte.elimina(testo_sorgente::linea);
  EXPECT_EQ(leggi_tutto(c / "L.txt"), "linea\r\n");
  EXPECT_TRUE(fonte.guasto().ok());
}
