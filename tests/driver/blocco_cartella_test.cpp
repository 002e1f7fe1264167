/*
 * Exercises the directory lock: taking it with an exclusive flock, deleting only the stale
 * temporary files of the given output names, waiting while another holder has it, letting it go
 * early, and failing on a missing directory.
 */
#include "driver/blocco_cartella.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <thread>

#include "support/cartella_temporanea.h"

TEST(BloccoCartellaTest, OnlyTheExactNamesOfItsOwnTemporaryFilesAreStale) {
  struct caso {
    const char* voce;
    bool temporaneo;
  };
  // Only the output name, then ".tmp", then exactly six ASCII letters or digits counts: five or
  // seven characters, a dash or point, a two-byte character, another prefix or an uppercase "TMP"
  // do not.
  const caso casi[] = {
      {"A_1.sim.tmpAb3dE9", true},
      {"A_1.sim.tmpzzzzzz", true},
      {"A_1.sim.tmp000000", true},
      {"A_1.sim.tmpAb3dE", false},
      {"A_1.sim.tmpAb3dE9x", false},
      {"A_1.sim.tmpAb-dE9", false},
      {"A_1.sim.tmpAb.dE9", false},
      {"A_1.sim.tmp", false},
      {"A_1.sim", false},
      {"B_1.sim.tmpAb3dE9", false},
      {"xA_1.sim.tmpAb3dE9", false},
      {"A_1.sim.tmp\xC3\xA0"
       "b3dE",
       false},
      {"A_1.sim.TMPAb3dE9", false},
      {"A_1.simtmpAb3dE9x", false},
  };
  for (const caso& k : casi) EXPECT_EQ(temporaneo_di(k.voce, "A_1.sim"), k.temporaneo) << k.voce;
}

TEST(BloccoCartellaTest, TakingTheDirectoryRemovesTheStaleTemporaryFilesOfItsOwnNamesOnly) {
  cartella_temporanea c;
  const std::vector<std::string> nomi = {"A_1.sim", "A_1.dat"};
  // These three match their output names and are expected to be deleted.
  for (const char* n : {"A_1.sim.tmpAb3dE9", "A_1.dat.tmpQQQQQQ", "A_1.dat.tmp123456"})
    scrivi_tutto(c / n, "stale");
  // Kept: the outputs themselves, names of another run, other forms, what
  // is not a regular file.
  for (const char* n : {"A_1.sim", "B_1.sim.tmpAb3dE9", "A_1.sim.tmpAb3dE", "A_1.sim.tmp"})
    scrivi_tutto(c / n, "kept");
  // A directory and a symlink of the matching form stay, since neither is a regular file.
  std::filesystem::create_directory(c / "A_1.sim.tmpDIRDIR");
  std::filesystem::create_symlink(c / "A_1.sim", c / "A_1.dat.tmpLINK00");

  const blocco_cartella b(c.percorso(), nomi);
  EXPECT_TRUE(b.preso());
  // The listing comes sorted; only the three stale regular files are gone.
  EXPECT_EQ(elenco(c.percorso()),
            "A_1.dat.tmpLINK00\nA_1.sim\nA_1.sim.tmp\nA_1.sim.tmpAb3dE\nA_1.sim.tmpDIRDIR\n"
            "B_1.sim.tmpAb3dE9\n");
}

TEST(BloccoCartellaTest, ARunStillGoingKeepsItsTemporaryFilesUntilItLetsTheDirectoryGo) {
  cartella_temporanea c;
  // The run still going: it holds the directory and is writing a file.
  const int altro = ::open(c.percorso().c_str(), O_RDONLY | O_DIRECTORY);
  // A second descriptor on the same directory holds the exclusive lock, as a run still going
  // would.
  ASSERT_EQ(::flock(altro, LOCK_EX), 0);
  scrivi_tutto(c / "A_1.sim.tmpAb3dE9", "being written");

  bool preso = false;
  // The constructor in this thread is expected to wait for the lock before it touches anything.
  std::thread secondo([&] {
    const blocco_cartella b(c.percorso(), {"A_1.sim"});
    preso = b.preso();
  });
  // Whenever the second run has got to it, it has neither taken the
  // directory nor touched the file of the run still going.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(leggi_tutto(c / "A_1.sim.tmpAb3dE9"), "being written");
  ::close(altro);
  // Closing the descriptor frees the lock, so the waiting constructor can finish and the join
  // returns.
  secondo.join();
  EXPECT_TRUE(preso);
  // Once the lock is taken, the other run's temporary file is stale and deleted, leaving the
  // directory empty.
  EXPECT_EQ(elenco(c.percorso()), "");
}

TEST(BloccoCartellaTest, LettingGoBeforeTheEndLetsTheNextRunIn) {
  cartella_temporanea c;
  blocco_cartella primo(c.percorso(), {});
  ASSERT_TRUE(primo.preso());
  const int altro = ::open(c.percorso().c_str(), O_RDONLY | O_DIRECTORY);
  // A non-blocking try fails while the first lock is held.
  EXPECT_NE(::flock(altro, LOCK_EX | LOCK_NB), 0);
  primo.rilascia();
  EXPECT_FALSE(primo.preso());
  // After the early release the same try succeeds at once.
  EXPECT_EQ(::flock(altro, LOCK_EX | LOCK_NB), 0);
  ::close(altro);
}

TEST(BloccoCartellaTest, ADirectoryThatDoesNotExistIsNotHeld) {
  cartella_temporanea c;
  // A path that does not exist gives a lock that is not held.
  const blocco_cartella b(c / "nessuna", {"A_1.sim"});
  EXPECT_FALSE(b.preso());
}
