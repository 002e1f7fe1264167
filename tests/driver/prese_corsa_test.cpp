/*
 * Tests two things about a run. prese_corsa takes directory holds for it, and uscita_sovrapposta
 * refuses an output that is the same file as an input or another output. Sameness is judged by the
 * file reached, so links, hard links and paths through .. are caught. Two spellings of one output
 * that does not exist yet are caught too. The hold tests probe with flock through a second open of
 * the same directory.
 */
#include "driver/prese_corsa.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/cartella_temporanea.h"

TEST(PreseCorsaTest, AnOutputThatIsAFileOfTheSameRunIsToldByItsIdentityNotItsSpelling) {
  cartella_temporanea c, altrove;
  scrivi_tutto(c / "X.sim", "table");
  scrivi_tutto(c / "X_linea.txt", "text");
  std::filesystem::create_directory(c / "sotto");
  std::filesystem::create_symlink(c / "X.sim", altrove / "collegamento");
  // A hard link shares the file but none of its path, so only an identity check can match it.
  std::filesystem::create_hard_link(c / "X_linea.txt", altrove / "stesso");
  const std::vector<std::filesystem::path> letti = {c / "X.sim", c / "X_linea.txt"};
  const std::string legge = ", which this run reads";
  const struct {
    const char* etichetta;
    std::vector<std::filesystem::path> uscite;
    std::string rifiuto;  // "" when accepted
  } casi[] = {
      {"the same spelling",
       {c / "X.sim"},
       (c / "X.sim").string() + ": is the same file as " + (c / "X.sim").string() + legge},
      {"another spelling",
       {c / "sotto/../X_linea.txt"},
       (c / "sotto/../X_linea.txt").string() + ": is the same file as " +
           (c / "X_linea.txt").string() + legge},
      {"a link to it",
       {altrove / "collegamento"},
       (altrove / "collegamento").string() + ": is the same file as " + (c / "X.sim").string() +
           legge},
      {"a hard link of it",
       {altrove / "stesso"},
       (altrove / "stesso").string() + ": is the same file as " + (c / "X_linea.txt").string() +
           legge},
      {"two new outputs, one spelt twice",
       {c / "nuovo.svg", c / "sotto/../nuovo.svg"},
       (c / "sotto/../nuovo.svg").string() + ": is the same file as " + (c / "nuovo.svg").string() +
           ", which this run also writes"},
      {"another file", {c / "X.svg"}, ""},
      {"a new file in another directory", {altrove / "X.sim"}, ""},
  };
  for (const auto& k : casi) {
    // value_or turns an accepted output into "", so one column holds both outcomes.
    EXPECT_EQ(uscita_sovrapposta(letti, k.uscite).value_or(""), k.rifiuto) << k.etichetta;
  }
}

TEST(PreseCorsaTest, OneDirectorySpeltTwiceIsHeldOnceAndAloneWhenTheRunWritesThere) {
  cartella_temporanea c;
  std::filesystem::create_directory(c / "sotto");
  scrivi_tutto(c / "X.svg.tmpAb3dE9", "stale");
  // Read as DIR and written as DIR/sotto/..: one hold, taken alone, so the
  // run cannot wait on itself.
  const prese_corsa p({{c.percorso(), uso_cartella::lettura, {}},
                       {c / "sotto/..", uso_cartella::scrittura, {"X.svg"}}});
  // One warning, with the stale X.svg temporary the only thing in the directory to report.
  ASSERT_EQ(p.avvisi().size(), 1u);
  const int altro = ::open(c.percorso().c_str(), O_RDONLY | O_DIRECTORY);
  // flock locks belong to each open file description, so this second open conflicts with the run's
  // hold even inside one process; failing a shared lock shows the hold is exclusive.
  EXPECT_NE(::flock(altro, LOCK_SH | LOCK_NB), 0);
  ::close(altro);
}

TEST(PreseCorsaTest, AReadersHoldIsSharedWithOtherReadersAndRefusedToAWriter) {
  cartella_temporanea c;
  const prese_corsa p({{c.percorso(), uso_cartella::lettura, {}}});
  const int altro = ::open(c.percorso().c_str(), O_RDONLY | O_DIRECTORY);
  // A second reader gets a shared lock alongside the run's.
  EXPECT_EQ(::flock(altro, LOCK_SH | LOCK_NB), 0);
  ::flock(altro, LOCK_UN);
  // With its own shared lock released, the probe still cannot lock exclusively, so the run's
  // reader hold keeps writers out.
  EXPECT_NE(::flock(altro, LOCK_EX | LOCK_NB), 0);
  ::close(altro);
}
