#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "driver/scrittura_file.h"
#include "support/cartella_temporanea.h"
#include "support/disco_pieno.h"

namespace {

const char* const nomi[] = {"a_linea.dat", "a_1.sim", "a_1.dat"};

enum class guasto { nessuno, scrittura, cartella, abbandono };

}  // namespace

// Three files replaced as one set: either all three new, or all three as they
// were; never a temporary file left.
TEST(ScritturaInsiemeTest, TheFilesAreReplacedAllTogetherOrNotAtAll) {
  const struct {
    const char* nome;
    guasto g;
    int quale;           // the file the fault strikes
    const char* motivo;  // of the message naming it; none when all is written
  } casi[] = {
      {"nothing in the way", guasto::nessuno, 0, nullptr},
      {"the first cannot be written", guasto::scrittura, 0, "No space left on device"},
      {"the second cannot be written", guasto::scrittura, 1, "No space left on device"},
      {"the last cannot be written", guasto::scrittura, 2, "No space left on device"},
      {"a directory in the place of the last", guasto::cartella, 2, "Is a directory"},
      {"given up before the renames", guasto::abbandono, 0, nullptr},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    cartella_temporanea d;
    for (const char* n : nomi) scrivi_tutto(d / n, std::string("older ") + n);
    if (c.g == guasto::cartella) {
      std::filesystem::remove(d / nomi[c.quale]);
      std::filesystem::create_directory(d / nomi[c.quale]);
    }
    disco_pieno_per() = c.g == guasto::scrittura ? nomi[c.quale] : "";
    imposta_scrittura(disco_pieno);
    std::optional<esito> e;
    {
      scrittura_insieme insieme;
      for (const char* n : nomi) {
        e = insieme.aggiungi(d / n, std::string("new ") + n);
        if (!e->ok()) break;
      }
      if (e->ok() && c.g != guasto::abbandono) e = insieme.conferma();
    }
    imposta_scrittura(nullptr);

    const bool scritti = c.g == guasto::nessuno;
    if (c.motivo != nullptr) {
      EXPECT_EQ(e->messaggio(), (d / nomi[c.quale]).string() + ": " + c.motivo);
    } else {
      EXPECT_TRUE(e->ok()) << e->messaggio();
    }
    for (int i = 0; i < 3; ++i) {
      if (c.g == guasto::cartella && i == c.quale) {
        EXPECT_TRUE(std::filesystem::is_empty(d / nomi[i]));
        continue;
      }
      EXPECT_EQ(leggi_tutto(d / nomi[i]), std::string(scritti ? "new " : "older ") + nomi[i]);
    }
    EXPECT_EQ(elenco(d.percorso()), "a_1.dat\na_1.sim\na_linea.dat\n");
  }
}

namespace {

// Writes what it is given until its n-th call, which fails as a full disk.
int chiamata_che_fallisce = 0;
long fallisce_alla_chiamata(int fd, const void* dati, unsigned long n) {
  if (--chiamata_che_fallisce == 0) {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, dati, n);
}

}  // namespace

// A file made piece by piece, each piece written as it comes: whole, with
// exactly the bytes made whatever size was foreseen, or, when a write fails
// half-way, the old file as it was and no temporary file.
TEST(ScritturaInsiemeTest, AFileMadePieceByPieceIsWrittenWholeOrNotAtAll) {
  const struct {
    const char* etichetta;
    uint64_t previsti;
    int fallisce;  // the write call that fails; 0: none
  } casi[] = {
      {"as many bytes as foreseen", 9, 0},          {"fewer bytes than foreseen", 100000, 0},
      {"more bytes than foreseen", 2, 0},           {"no size foreseen", 0, 0},
      {"the second piece cannot be written", 9, 2}, {"the last piece cannot be written", 0, 3},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.etichetta);
    cartella_temporanea d;
    scrivi_tutto(d / "a_linea.dat", "older");
    chiamata_che_fallisce = k.fallisce;
    imposta_scrittura(fallisce_alla_chiamata);
    esito e = esito::riuscito();
    {
      scrittura_insieme insieme;
      e = insieme.aggiungi(
          d / "a_linea.dat",
          [](destinazione_byte& f) {
            for (const char* pezzo : {"abc", "def", "ghi"}) f.ricevi(pezzo);
          },
          k.previsti);
      if (e.ok()) e = insieme.conferma();
    }
    imposta_scrittura(nullptr);
    if (k.fallisce != 0) {
      EXPECT_EQ(e.messaggio(), (d / "a_linea.dat").string() + ": No space left on device");
      EXPECT_EQ(leggi_tutto(d / "a_linea.dat"), "older");
    } else {
      EXPECT_TRUE(e.ok()) << e.messaggio();
      EXPECT_EQ(leggi_tutto(d / "a_linea.dat"), "abcdefghi");
    }
    EXPECT_EQ(elenco(d.percorso()), "a_linea.dat\n");
  }
}
