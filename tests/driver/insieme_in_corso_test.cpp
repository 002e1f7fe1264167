/*
 * Exercises recovery of a set of files replaced by renames. registra_insieme writes a record of
 * temporary-to-final names. Constructing a blocco_cartella on the directory finishes any recorded
 * set, removes leftover temporary files and reports each act through avvisi(). A record that does
 * not wholly match the expected form is left untouched, with nothing reported. A lock taken for
 * reading still finishes a recorded set but leaves stray temporary files alone.
 */
#include "driver/insieme_in_corso.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/blocco_cartella.h"
#include "support/cartella_temporanea.h"

namespace {

// Three renames in the order a run performs them; the record the warnings below name is
// a_linea.dat.insieme, the first final name plus .insieme.
const std::vector<rinomina> tre = {{"a_linea.dat.tmpAAAAAA", "a_linea.dat"},
                                   {"a_1.sim.tmpBBBBBB", "a_1.sim"},
                                   {"a_1.dat.tmpCCCCCC", "a_1.dat"}};

// The directory as a run killed after `rinominati` renames left it: the
// record, the files renamed already new, the others old beside their
// complete temporary files.
void lasciata_a_meta(const cartella_temporanea& c, size_t rinominati) {
  ASSERT_TRUE(registra_insieme(c.percorso(), tre).ok());
  for (size_t i = 0; i < tre.size(); ++i) {
    if (i < rinominati) {
      scrivi_tutto(c / tre[i].nome, "new " + tre[i].nome);
    } else {
      scrivi_tutto(c / tre[i].nome, "old " + tre[i].nome);
      scrivi_tutto(c / tre[i].temporaneo, "new " + tre[i].nome);
    }
  }
}

std::string contenuti(const cartella_temporanea& c) {
  std::string r;
  // Joins the final files' contents in rename order, so a single comparison checks all three at
  // once.
  for (const rinomina& x : tre) r += leggi_tutto(c / x.nome) + "\n";
  return r;
}

const std::string tutti_nuovi = "new a_linea.dat\nnew a_1.sim\nnew a_1.dat\n";

}  // namespace

TEST(InsiemeInCorsoTest, TheNextRunOrReaderCompletesASetKilledBetweenItsRenames) {
  const struct {
    const char* etichetta;
    size_t rinominati;
    uso_cartella uso;
  } casi[] = {
      {"a writer, killed before the first rename", 0, uso_cartella::scrittura},
      {"a writer, killed after the first rename", 1, uso_cartella::scrittura},
      {"a writer, killed after the second rename", 2, uso_cartella::scrittura},
      {"a writer, killed after the last rename", 3, uso_cartella::scrittura},
      {"a reader, killed after the first rename", 1, uso_cartella::lettura},
      {"a reader, killed after the last rename", 3, uso_cartella::lettura},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.etichetta);
    cartella_temporanea c;
    lasciata_a_meta(c, k.rinominati);
    // Constructing the lock is what triggers recovery; the empty name list shows the set is
    // finished from the record alone.
    const blocco_cartella b(c.percorso(), {}, k.uso);
    EXPECT_TRUE(b.preso());
    EXPECT_EQ(contenuti(c), tutti_nuovi);
    // The listing proves that neither the temporary files nor the record survive recovery.
    EXPECT_EQ(elenco(c.percorso()), "a_1.dat\na_1.sim\na_linea.dat\n");
    // Exactly one warning per recovered set, naming the record and the three files in rename
    // order.
    ASSERT_EQ(b.avvisi().size(), 1u);
    EXPECT_EQ(b.avvisi()[0], (c / "a_linea.dat.insieme").string() +
                                 ": a run killed while replacing a_linea.dat, a_1.sim and a_1.dat "
                                 "left them half replaced; the new set is now in place");
  }
}

TEST(InsiemeInCorsoTest, ARecordNotWhollyOfThisFormIsLeftAlone) {
  const struct {
    const char* etichetta;
    std::string nome;
    std::string testo;
  } casi[] = {
      {"no first line of its own", "a_linea.dat.insieme", "a_linea.dat.tmpAAAAAA\ta_linea.dat\n"},
      {"a name outside the directory", "a_linea.dat.insieme",
       "insieme in corso 1\n../a_linea.dat.tmpAAAAAA\t../a_linea.dat\n"},
      {"a file that is not the temporary file of its name", "a_linea.dat.insieme",
       "insieme in corso 1\nappunti.txt\ta_linea.dat\n"},
      {"a record named after another file", "b.insieme",
       "insieme in corso 1\na_linea.dat.tmpAAAAAA\ta_linea.dat\n"},
      {"a last line cut short", "a_linea.dat.insieme",
       "insieme in corso 1\na_linea.dat.tmpAAAAAA\ta_linea.d"},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.etichetta);
    cartella_temporanea c;
    scrivi_tutto(c / "a_linea.dat", "old");
    scrivi_tutto(c / "a_linea.dat.tmpAAAAAA", "new");
    scrivi_tutto(c / "appunti.txt", "notes");
    // Each malformed record sits beside a real final file, a plausible temporary and an unrelated
    // file, so any wrong recovery would change one of them.
    scrivi_tutto(c / k.nome, k.testo);
    const blocco_cartella b(c.percorso(), {});
    // An empty avvisi shows the record was neither acted on nor reported.
    EXPECT_TRUE(b.avvisi().empty());
    EXPECT_EQ(leggi_tutto(c / "a_linea.dat"), "old");
    EXPECT_EQ(leggi_tutto(c / k.nome), k.testo);
    EXPECT_EQ(leggi_tutto(c / "appunti.txt"), "notes");
  }
}

TEST(InsiemeInCorsoTest, EachTemporaryFileRemovedAtTheStartIsSaidOnce) {
  cartella_temporanea c;
  scrivi_tutto(c / "a_1.sim.tmpAb3dE9", "stale");
  scrivi_tutto(c / "a_linea.dat.insieme.tmpQQQQQQ", "half a record");
  const blocco_cartella b(c.percorso(), {"a_1.sim"});
  // Both temporaries are gone: the one of a record as well as the one of the listed name a_1.sim.
  EXPECT_EQ(elenco(c.percorso()), "");
  std::vector<std::string> attesi = {
      (c / "a_linea.dat.insieme.tmpQQQQQQ").string() +
          ": removed, a temporary file a killed run left",
      (c / "a_1.sim.tmpAb3dE9").string() + ": removed, a temporary file a killed run left"};
  // The vector is compared whole, so each warning must appear once and in this order, with the
  // record's temporary first.
  EXPECT_EQ(b.avvisi(), attesi);
}

TEST(InsiemeInCorsoTest, AReaderRemovesNoTemporaryFileOfARunThatMayStillBeGoing) {
  cartella_temporanea c;
  scrivi_tutto(c / "a_1.sim.tmpAb3dE9", "being written");
  const blocco_cartella b(c.percorso(), {"a_1.sim"}, uso_cartella::lettura);
  EXPECT_TRUE(b.preso());
  // Nothing is reported and, per the listing below, the temporary is kept, unlike the writer case
  // above.
  EXPECT_TRUE(b.avvisi().empty());
  EXPECT_EQ(elenco(c.percorso()), "a_1.sim.tmpAb3dE9\n");
}
