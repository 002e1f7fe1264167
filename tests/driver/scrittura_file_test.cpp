#include "driver/scrittura_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/cartella_temporanea.h"

TEST(ScritturaFileTest, ReplacesALongerFileWhole) {
  cartella_temporanea c;
  scrivi_tutto(c / "a.dat", std::string(1000, 'x'));
  ASSERT_TRUE(scrivi_file(c / "a.dat", "nuovo").ok());
  EXPECT_EQ(leggi_tutto(c / "a.dat"), "nuovo");
  EXPECT_EQ(elenco(c.percorso()), "a.dat\n");
}

TEST(ScritturaFileTest, CreatesAMissingFileWithOrdinaryPermissions) {
  cartella_temporanea c;
  ASSERT_TRUE(scrivi_file(c / "b.txt", std::string("\0\r\n", 3)).ok());
  EXPECT_EQ(leggi_tutto(c / "b.txt"), std::string("\0\r\n", 3));
  struct stat s {};
  ASSERT_EQ(::stat((c / "b.txt").c_str(), &s), 0);
  const mode_t maschera = ::umask(0);
  ::umask(maschera);
  EXPECT_EQ(s.st_mode & 0777, 0666 & ~maschera);
}

TEST(ScritturaFileTest, ADirectoryInThePlaceOfTheFileIsReported) {
  cartella_temporanea c;
  std::filesystem::create_directory(c / "x.sim");
  const esito e = scrivi_file(c / "x.sim", "dati");
  ASSERT_FALSE(e.ok());
  EXPECT_NE(e.messaggio().find((c / "x.sim").string() + ": "), std::string::npos);
  EXPECT_EQ(elenco(c.percorso()), "x.sim\n");
}

TEST(ScritturaFileTest, AnUnwritableDirectoryIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
  cartella_temporanea c;
  std::filesystem::permissions(
      c.percorso(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const esito e = scrivi_file(c / "y.dat", "dati");
  EXPECT_FALSE(e.ok());
  EXPECT_NE(e.messaggio().find("Permission denied"), std::string::npos);
}

namespace {

// Writes half of what it is given, then fails as a full disk would.
long scrive_a_meta(int fd, const void* dati, unsigned long n) {
  static bool prima = true;
  if (prima) {
    prima = false;
    return ::write(fd, dati, n / 2);
  }
  prima = true;
  errno = ENOSPC;
  return -1;
}

}  // namespace

TEST(ScritturaFileTest, AWriteFailingHalfWayKeepsTheOldFile) {
  cartella_temporanea c;
  scrivi_tutto(c / "z.dat", "vecchio contenuto");
  imposta_scrittura(scrive_a_meta);
  const esito e = scrivi_file(c / "z.dat", std::string(100000, 'n'));
  imposta_scrittura(nullptr);
  ASSERT_FALSE(e.ok());
  EXPECT_EQ(e.messaggio(), (c / "z.dat").string() + ": No space left on device");
  EXPECT_EQ(leggi_tutto(c / "z.dat"), "vecchio contenuto");
  EXPECT_EQ(elenco(c.percorso()), "z.dat\n");
}
