/*
 * Tests leggi_limitato, which reads a whole file under a per-kind byte limit and returns a
 * file_letto. Its come() is letto, assente or fallito, with the bytes on success and a "<path>:
 * <reason>" message otherwise. Absence covers a missing target, a dangling link or a path through
 * a regular file. Anything that exists but is not a regular file, cannot be opened, exceeds its
 * limit or fails while read is a failure. A hook set with imposta_lettura replaces the read call
 * so interrupted and broken reads can be staged.
 */
#include "driver/lettura_sicura.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "compiler/memorizza_dati.h"
#include "output/file_binari.h"
#include "support/cartella_temporanea.h"

namespace {

using stato = file_letto::stato;

// A socket bound at the path, left there once closed.
void crea_socket(const std::filesystem::path& p) {
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  // sun_path is copied leaving room for a final NUL, which the zeroed sockaddr_un supplies; a
  // longer path would be cut short.
  std::strncpy(a.sun_path, p.c_str(), sizeof a.sun_path - 1);
  // bind creates the socket file on disk, and closing the socket does not remove it.
  ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0) << p;
  ::close(s);
}

// A file of the given size that takes no room.
void crea_sparso(const std::filesystem::path& p, uint64_t byte) {
  scrivi_tutto(p, "");
  // Extending with resize_file writes no data, so the multi-gigabyte cases below stay quick.
  std::filesystem::resize_file(p, byte);
}

}  // namespace

TEST(LetturaSicuraTest, AnythingButARegularFileIsRefusedNamingWhatItIs) {
  struct caso {
    const char* etichetta;
    std::function<void(const std::filesystem::path&)> prepara;
    stato atteso;
    std::string motivo;  // after "<path>: "
  };
  const caso casi[] = {
      {"a regular file", [](const auto& p) { scrivi_tutto(p, "[generale]\r\n"); }, stato::letto,
       ""},
      {"an empty file", [](const auto& p) { scrivi_tutto(p, ""); }, stato::letto, ""},
      {"a link to a regular file",
       [](const auto& p) {
         scrivi_tutto(p.string() + ".vero", "testo");
         std::filesystem::create_symlink(p.string() + ".vero", p);
       },
       stato::letto, ""},
      {"nothing", [](const auto&) {}, stato::assente, "No such file or directory"},
      {"a dangling link",
       [](const auto& p) { std::filesystem::create_symlink(p.string() + ".nessuno", p); },
       stato::assente, "No such file or directory"},
      {"a directory", [](const auto& p) { std::filesystem::create_directory(p); }, stato::fallito,
       "is a directory"},
      {"a FIFO with no writer", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       stato::fallito, "is a FIFO"},
      {"a link to a FIFO",
       [](const auto& p) {
         // A blocking open for reading of a FIFO with no writer waits forever, so this case and
         // the one before would hang if leggi_limitato opened the FIFO that way.
         ASSERT_EQ(::mkfifo((p.string() + ".fifo").c_str(), 0600), 0);
         std::filesystem::create_symlink(p.string() + ".fifo", p);
       },
       stato::fallito, "is a FIFO"},
      {"a link to an endless device",
       [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, stato::fallito,
       "is a character device"},
      {"a link to a random device",
       [](const auto& p) { std::filesystem::create_symlink("/dev/urandom", p); }, stato::fallito,
       "is a character device"},
      {"a socket", crea_socket, stato::fallito, "is a socket"},
  };
  for (const caso& k : casi) {
    cartella_temporanea c;
    const std::filesystem::path p = c / "Prova_linea.txt";
    k.prepara(p);
    // Every case reads under the text limit; only the kind of thing standing at the path varies.
    const file_letto f = leggi_limitato(p, limite_testo);
    EXPECT_EQ(f.come(), k.atteso) << k.etichetta;
    if (k.atteso == stato::letto) {
      // The bytes read must match the file exactly, and a success carries an empty message.
      EXPECT_EQ(f.byte(), leggi_tutto(p)) << k.etichetta;
      EXPECT_EQ(f.messaggio(), "") << k.etichetta;
    } else {
      EXPECT_EQ(f.messaggio(), p.string() + ": " + k.motivo) << k.etichetta;
      // An absence or a refusal carries no bytes.
      EXPECT_EQ(f.byte(), "") << k.etichetta;
    }
  }
}

TEST(LetturaSicuraTest, APathThroughAFileIsAbsent) {
  cartella_temporanea c;
  scrivi_tutto(c / "file", "x");
  // The lookup meets a regular file where a directory should be, giving ENOTDIR, which counts as
  // absence while the message keeps the system's reason.
  const file_letto f = leggi_limitato(c / "file" / "Prova_linea.txt", limite_testo);
  EXPECT_EQ(f.come(), stato::assente);
  EXPECT_EQ(f.messaggio(), (c / "file" / "Prova_linea.txt").string() + ": Not a directory");
}

TEST(LetturaSicuraTest, AFileThatCannotBeOpenedIsAFailureNotAnAbsence) {
  // Permissions do not stop root, so the case cannot be staged and is skipped.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads everything";
  cartella_temporanea c;
  scrivi_tutto(c / "chiuso.txt", "x");
  // With every permission bit cleared the file exists but opening fails with EACCES, which is
  // reported as a failure rather than an absence.
  std::filesystem::permissions(c / "chiuso.txt", std::filesystem::perms::none);
  const file_letto f = leggi_limitato(c / "chiuso.txt", limite_testo);
  EXPECT_EQ(f.come(), stato::fallito);
  EXPECT_EQ(f.messaggio(), (c / "chiuso.txt").string() + ": Permission denied");
}

TEST(LetturaSicuraTest, AFileOverTheLimitOfItsKindIsRefusedAndOneAtTheLimitIsRead) {
  struct caso {
    const char* etichetta;
    limite_lettura limite;
    uint64_t byte;
    bool letto;
  };
  // uint64_t{2} << 30 is 2147483648 and uint64_t{4} << 30 is 4294967296; shifting a 64-bit value
  // keeps the second from overflowing int.
  const caso casi[] = {
      {"a text at the limit", limite_testo, limite_testo.byte, true},
      {"a text one byte over", limite_testo, limite_testo.byte + 1, false},
      {"a cell file at the limit", limite_celle, limite_celle.byte, true},
      {"a cell file of 2 GB", limite_celle, uint64_t{2} << 30, false},
      {"a table file one byte over", limite_tabella, limite_tabella.byte + 1, false},
      {"a plan of 4 GB", limite_tracciato, uint64_t{4} << 30, false},
  };
  for (const caso& k : casi) {
    cartella_temporanea c;
    crea_sparso(c / "f", k.byte);
    const file_letto f = leggi_limitato(c / "f", k.limite);
    if (k.letto) {
      EXPECT_EQ(f.come(), stato::letto) << k.etichetta << ": " << f.messaggio();
      // At the limit the whole sparse file is read into memory, so the size check also shows the
      // reader returns every byte.
      EXPECT_EQ(f.byte().size(), k.byte) << k.etichetta;
    } else {
      EXPECT_EQ(f.come(), stato::fallito) << k.etichetta;
      // The reason is built from the limit's own byte count and genere, so the expected message
      // follows any change to those values.
      EXPECT_EQ(f.messaggio(), (c / "f").string() + ": over " + std::to_string(k.limite.byte) +
                                   " bytes, the most " + k.limite.genere + " can hold")
          << k.etichetta;
    }
  }
}

// Files whose size says nothing (those of /proc say 0) are still held to
// the limit as they are read.
TEST(LetturaSicuraTest, AFileLongerThanItsSizeSaysIsHeldToTheLimit) {
  // Reading the real maps file under the text limit first proves it is longer than 16 bytes, so
  // the second read truly exceeds its limit.
  const file_letto intero = leggi_limitato("/proc/self/maps", limite_testo);
  ASSERT_EQ(intero.come(), stato::letto) << intero.messaggio();
  EXPECT_GT(intero.byte().size(), 16u);
  EXPECT_NE(intero.byte().find('\n'), std::string::npos);
  // The braces build a limite_lettura of 16 bytes with its own genere, which the message quotes.
  const file_letto corto = leggi_limitato("/proc/self/maps", {16, "a test file"});
  EXPECT_EQ(corto.come(), stato::fallito);
  EXPECT_EQ(corto.messaggio(), "/proc/self/maps: over 16 bytes, the most a test file can hold");
}

namespace {

// The first read is interrupted by a signal, the next fails as a broken
// disk does.
long interrotta_poi_guasta(int, void*, unsigned long) {
  // The static counter lasts between calls: odd calls report EINTR and even calls EIO, so the
  // reader's retry after the interruption meets the lasting error.
  static int chiamate = 0;
  errno = ++chiamate % 2 == 1 ? EINTR : EIO;
  return -1;
}

long interrotta_poi_buona(int fd, void* dati, unsigned long n) {
  static bool interrotta = false;
  // Toggled on every call, so each real read is preceded by one interrupted call that the reader
  // must retry.
  interrotta = !interrotta;
  if (interrotta) {
    errno = EINTR;
    return -1;
  }
  return ::read(fd, dati, n);
}

}  // namespace

TEST(LetturaSicuraTest, AReadErrorIsAFailureNamingTheFileAndAnInterruptionIsNot) {
  cartella_temporanea c;
  scrivi_tutto(c / "a.sim", "contenuto");
  imposta_lettura(interrotta_poi_guasta);
  const file_letto guasto = leggi_limitato(c / "a.sim", limite_tabella);
  imposta_lettura(interrotta_poi_buona);
  const file_letto buono = leggi_limitato(c / "a.sim", limite_tabella);
  // The normal read is restored before any check runs.
  imposta_lettura(nullptr);
  EXPECT_EQ(guasto.come(), stato::fallito);
  // EIO reaches the message as the system's text, while the EINTR before it leaves no trace.
  EXPECT_EQ(guasto.messaggio(), (c / "a.sim").string() + ": Input/output error");
  EXPECT_EQ(buono.come(), stato::letto);
  // Success after interruptions shows EINTR is retried rather than taken as an error or the end of
  // the file.
  EXPECT_EQ(buono.byte(), "contenuto");
}

// Each limit holds the largest file its encoder writes: the longest route,
// every record's name as long as the layout allows.
TEST(LetturaSicuraTest, TheLargestCompiledFilesFitTheirLimits) {
  modello m;
  m.nome_scenario = "Prova";
  m.numero_treno = "1";
  m.j = 1;
  fonte_in_memoria fonte;
  // lunghezza percorso 1000000 sets the route length from which the cell and plan encodings below
  // are sized.
  fonte.metti(testo_sorgente::linea,
              "[generale]\r\nlunghezza percorso, 1000000\r\n[fine]\r\n                \r\n");
  fonte.metti(testo_sorgente::treno, "[generale]\r\n[fine]\r\n");
  memorizza_dati(m, fonte);
  // A non-zero code would mean the texts were rejected, and the sizes below would prove nothing.
  ASSERT_EQ(m.codice_errore, 0);
  EXPECT_EQ(codifica_celle(m).size(), limite_celle.byte);
  const size_t piano = codifica_tracciato(m).size();
  EXPECT_LE(piano, limite_tracciato.byte);
  // The plan must land within 100 bytes under its limit, so the limit cannot drift far above what
  // the encoder produces.
  EXPECT_GT(piano, limite_tracciato.byte - 100);
  // 0x10000 is 65536 characters, given to every table entry's name before the table is encoded.
  for (voce& v : m.tabella) v.nome = std::string(0x10000, 'N');
  EXPECT_EQ(codifica_tabella(m).size(), limite_tabella.byte);
}
