/*
 * Tests scrivi_file, which replaces the file at a path with the bytes given and returns an esito
 * read through ok() and messaggio(). Each test builds its case in a fresh cartella_temporanea. It
 * then checks the content with leggi_tutto, the listing with elenco (so no temporary or extra file
 * may remain), and the mode or owner with stat or lstat. imposta_scrittura swaps the write call
 * scrivi_file goes through, so a full disk can be faked, and it is put back with nullptr right
 * after the call.
 */
#include "driver/scrittura_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>

#include "driver/natura_file.h"
#include "support/cartella_temporanea.h"

TEST(ScritturaFileTest, ReplacesALongerFileWhole) {
  cartella_temporanea c;
  // A thousand old bytes against five new ones: overwriting in place would leave a tail of 'x'
  // behind.
  scrivi_tutto(c / "a.dat", std::string(1000, 'x'));
  ASSERT_TRUE(scrivi_file(c / "a.dat", "nuovo").ok());
  EXPECT_EQ(leggi_tutto(c / "a.dat"), "nuovo");
  EXPECT_EQ(elenco(c.percorso()), "a.dat\n");
}

TEST(ScritturaFileTest, CreatesAMissingFileWithOrdinaryPermissions) {
  cartella_temporanea c;
  // The length 3 is given because a plain literal would end at the NUL; the NUL, CR and LF must
  // come back with no translation of line ends.
  ASSERT_TRUE(scrivi_file(c / "b.txt", std::string("\0\r\n", 3)).ok());
  EXPECT_EQ(leggi_tutto(c / "b.txt"), std::string("\0\r\n", 3));
  struct stat s {};
  ASSERT_EQ(::stat((c / "b.txt").c_str(), &s), 0);
  // The umask can only be read by setting it, so it is set to 0 and restored at once; with a mask
  // of 022 the expected mode is 0666 & ~022 = 0644.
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
  // The superuser passes over a directory's permission bits, so the refusal could not be seen.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
  cartella_temporanea c;
  // Read and search but no write: no entry, temporary or final, can be created in the folder.
  std::filesystem::permissions(
      c.percorso(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const esito e = scrivi_file(c / "y.dat", "dati");
  EXPECT_FALSE(e.ok());
  EXPECT_NE(e.messaggio().find("Permission denied"), std::string::npos);
}

namespace {

// Writes half of what it is given, then fails as a full disk would.
long scrive_a_meta(int fd, const void* dati, unsigned long n) {
  // The flag is shared across calls: the first writes n / 2 bytes (50000 of the 100000 below), and
  // the second fails with ENOSPC and sets the flag back, so the next use starts again with a half
  // write.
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
  // Put back before the assertions, since a failing ASSERT returns at once and would leave the
  // faulty writer for the tests after.
  imposta_scrittura(nullptr);
  ASSERT_FALSE(e.ok());
  EXPECT_EQ(e.messaggio(), (c / "z.dat").string() + ": No space left on device");
  EXPECT_EQ(leggi_tutto(c / "z.dat"), "vecchio contenuto");
  EXPECT_EQ(elenco(c.percorso()), "z.dat\n");
}

namespace {

// lstat, not stat, so a link reports its own mode rather than its target's; its result is not
// checked, so a missing path gives a zeroed mode.
mode_t modo_di(const std::filesystem::path& p) {
  struct stat s {};
  ::lstat(p.c_str(), &s);
  return s.st_mode;
}

}  // namespace

// Only a regular file is replaced: anything else at the path is left as it
// is, with a message saying what it is.
TEST(ScritturaFileTest, APathThatIsNoRegularFileIsRefusedAndLeftAsItIs) {
  struct caso {
    const char* etichetta;
    std::function<bool(const std::filesystem::path&)> prepara;  // false: cannot be made here
    std::string motivo;
  };
  struct stat uscita {};
  // stat follows the /proc link, so uscita holds the kind of whatever standard output is during
  // the run: a pipe, a terminal or a redirected file.
  ASSERT_EQ(::stat("/proc/self/fd/1", &uscita), 0);
  const caso casi[] = {
      {"a FIFO", [](const auto& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
       "is a FIFO, not a regular file: not replaced"},
      {"a device node",
       [](const auto& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       "is a character device, not a regular file: not replaced"},
      {"a socket",
       [](const auto& p) {
         // Binding a UNIX socket makes a socket file at the path, which stays after the descriptor
         // is closed; strncpy leaves room for the terminating NUL.
         const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un a{};
         a.sun_family = AF_UNIX;
         std::strncpy(a.sun_path, p.c_str(), sizeof a.sun_path - 1);
         const bool fatto = ::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
         ::close(s);
         return fatto;
       },
       "is a socket, not a regular file: not replaced"},
      {"a link to a device",
       [](const auto& p) {
         std::filesystem::create_symlink("/dev/null", p);
         return true;
       },
       "is a link to a character device, not a regular file: not replaced"},
      {"a link to standard output (a pipe or a terminal)",
       [&](const auto& p) {
         std::filesystem::create_symlink("/proc/self/fd/1", p);
         // With standard output redirected to a regular file, the link would lead to a regular
         // file, which is replaced rather than refused, so the case is skipped.
         return !S_ISREG(uscita.st_mode);
       },
       "is a link to " + std::string(natura_file(uscita.st_mode)) +
           ", not a regular file: not replaced"},
      {"a link to a directory",
       [](const auto& p) {
         std::filesystem::create_directory(p.string() + ".d");
         std::filesystem::create_symlink(p.string() + ".d", p);
         return true;
       },
       "is a link to a directory, not a regular file: not replaced"},
      {"a directory",
       [](const auto& p) {
         // Unlike the other kinds, a plain directory yields only the system's error text after the
         // path.
         std::filesystem::create_directory(p);
         return true;
       },
       "Is a directory"},
  };
  for (const caso& k : casi) {
    cartella_temporanea c;
    const std::filesystem::path p = c / "Prova.svg";
    if (!k.prepara(p)) {
      std::cout << "skipped, cannot be made here: " << k.etichetta << "\n";
      continue;
    }
    // Mode and listing are taken first so the checks below prove the path was not changed and no
    // entry was added.
    const mode_t prima = modo_di(p);
    const std::string elenco_prima = elenco(c.percorso());
    const esito e = scrivi_file(p, "<svg/>");
    EXPECT_FALSE(e.ok()) << k.etichetta;
    EXPECT_EQ(e.messaggio(), p.string() + ": " + k.motivo) << k.etichetta;
    EXPECT_EQ(modo_di(p), prima) << k.etichetta;
    EXPECT_EQ(elenco(c.percorso()), elenco_prima) << k.etichetta;
  }
}

TEST(ScritturaFileTest, ALinkToARegularFileIsReplacedAndNeverFollowed) {
  cartella_temporanea c;
  scrivi_tutto(c / "altrove.dat", "altro");
  // After the call a.dat must itself be a regular file holding the new bytes, while the link's old
  // target keeps "altro".
  std::filesystem::create_symlink(c / "altrove.dat", c / "a.dat");
  ASSERT_TRUE(scrivi_file(c / "a.dat", "nuovo").ok());
  EXPECT_TRUE(S_ISREG(modo_di(c / "a.dat")));
  EXPECT_EQ(leggi_tutto(c / "a.dat"), "nuovo");
  EXPECT_EQ(leggi_tutto(c / "altrove.dat"), "altro");
}

// A replaced file keeps its mode, and its owner and group where the runner
// may give them; a new one is created as any file is.
TEST(ScritturaFileTest, AReplacedFileKeepsItsModeAndOwner) {
  const mode_t maschera = ::umask(0);
  ::umask(maschera);
  struct caso {
    const char* etichetta;
    std::optional<mode_t> modo;  // of the file replaced; none: no file
    bool altro_utente;           // owned by another user and group (root only)
    mode_t atteso;
  };
  const caso casi[] = {
      {"a private file", 0600, false, 0600},
      {"a group-writable file", 0664, false, 0664},
      {"a read-only file", 0444, false, 0444},
      {"an executable file", 0755, false, 0755},
      {"no file", std::nullopt, false, static_cast<mode_t>(0666 & ~maschera)},
      {"another user's private file", 0640, true, 0640},
  };
  for (const caso& k : casi) {
    // Giving a file to another owner with chown needs the superuser.
    if (k.altro_utente && ::geteuid() != 0) {
      std::cout << "skipped, only root gives files away: " << k.etichetta << "\n";
      continue;
    }
    cartella_temporanea c;
    const std::filesystem::path p = c / "a.sim";
    uid_t utente = ::geteuid();
    gid_t gruppo = ::getegid();
    if (k.modo) {
      scrivi_tutto(p, "vecchio");
      ASSERT_EQ(::chmod(p.c_str(), *k.modo), 0);
      if (k.altro_utente) {
        // An owner and group other than the runner's, so the checks below show whether scrivi_file
        // carries them over to the replacement.
        utente = 65534;
        gruppo = 65534;
        ASSERT_EQ(::chown(p.c_str(), utente, gruppo), 0);
      }
    }
    ASSERT_TRUE(scrivi_file(p, "nuovo").ok()) << k.etichetta;
    struct stat s {};
    ASSERT_EQ(::stat(p.c_str(), &s), 0);
    // The mask 07777 also keeps the setuid, setgid and sticky bits, so those must match too.
    EXPECT_EQ(s.st_mode & 07777, k.atteso) << k.etichetta;
    EXPECT_EQ(s.st_uid, utente) << k.etichetta;
    EXPECT_EQ(s.st_gid, gruppo) << k.etichetta;
    EXPECT_EQ(leggi_tutto(p), "nuovo") << k.etichetta;
  }
}
