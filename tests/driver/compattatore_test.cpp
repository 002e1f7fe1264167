// Runs the program itself from a copy in a fresh directory.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "driver/avvio.h"
#include "driver/nomi_file.h"
#include "driver/stato_uscita.h"
#include "sources/dati_note.h"
#include "sources/dati_rallentamenti.h"
#include "sources/dati_scheda.h"
#include "support/cartella_temporanea.h"
#include "support/sequenze_utf8.h"

namespace {

struct esecuzione {
  int stato;
  std::string errori;
};

// Copies the program into the directory.
void metti_programma(const std::filesystem::path& cartella) {
  std::filesystem::copy_file(std::filesystem::path(CARTELLA_ESEGUIBILI) / "compattatore",
                             cartella / "compattatore",
                             std::filesystem::copy_options::overwrite_existing);
}

// Runs the program placed in the directory, from elsewhere, after the given
// command prefix (one that changes the user, say). Without a display, so
// that the console form answers.
esecuzione esegui_presente(const std::filesystem::path& cartella,
                           const std::string& prefisso = "") {
  const std::string comando = "cd / && env -u DISPLAY " + prefisso + " '" +
                              (cartella / "compattatore").string() + "' 2>&1 </dev/null";
  FILE* p = ::popen(comando.c_str(), "r");
  std::string uscita;
  char blocco[4096];
  size_t n;
  while ((n = std::fread(blocco, 1, sizeof blocco, p)) > 0) uscita.append(blocco, n);
  const int stato = ::pclose(p);
  return {WIFEXITED(stato) ? WEXITSTATUS(stato) : -1, uscita};
}

const nomi_file nomi = nomi_per(scenario_portato, treno_portato);
const std::string linea_dat = nomi.di(genere_file::tracciato);
const std::string sim = nomi.di(genere_file::tabella);
const std::string dat = nomi.di(genere_file::celle);

esecuzione esegui_copia(const std::filesystem::path& cartella) {
  metti_programma(cartella);
  return esegui_presente(cartella);
}

}  // namespace

TEST(CompattatoreTest, SaysAttendereFirst) {
  cartella_temporanea c;
  const esecuzione e = esegui_copia(c.percorso());
  EXPECT_EQ(e.errori.rfind("Attendere\n", 0), 0u) << e.errori;
}

TEST(CompattatoreTest, LeavesTheDriverDocumentsBesideTheProgram) {
  cartella_temporanea c;
  esegui_copia(c.percorso());
  EXPECT_EQ(leggi_tutto(c / nomi.note), dati_note());
  EXPECT_EQ(leggi_tutto(c / nomi.rallentamenti), dati_rallentamenti());
  EXPECT_EQ(leggi_tutto(c / nomi.scheda), dati_scheda());
  for (const auto& voce : std::filesystem::directory_iterator(c.percorso())) {
    if (voce.path().extension() != ".txt") continue;
    EXPECT_EQ(prima_sequenza_utf8(leggi_tutto(voce.path())), std::string::npos)
        << voce.path().filename();
  }
}

TEST(CompattatoreTest, ADocumentThatCannotBeWrittenStopsTheRunThere) {
  struct caso {
    std::string bloccato;              // a directory stands in its place
    std::vector<std::string> scritti;  // written before it
    std::vector<std::string> assenti;  // never reached
  };
  const std::vector<caso> casi = {
      {nomi.note, {}, {nomi.rallentamenti, nomi.scheda, sim, dat, linea_dat}},
      {nomi.rallentamenti, {nomi.note}, {nomi.scheda, sim, dat, linea_dat}},
      {nomi.scheda, {nomi.note, nomi.rallentamenti}, {sim, dat, linea_dat}},
  };
  for (const caso& k : casi) {
    cartella_temporanea c;
    std::filesystem::create_directory(c / k.bloccato);
    const esecuzione e = esegui_copia(c.percorso());
    EXPECT_EQ(e.stato, uscita_file_non_scritto) << k.bloccato;
    EXPECT_EQ(e.errori,
              "Attendere\ncompattatore: " + (c / k.bloccato).string() + ": Is a directory\n");
    for (const auto& n : k.scritti) EXPECT_TRUE(std::filesystem::is_regular_file(c / n)) << n;
    for (const auto& n : k.assenti) EXPECT_FALSE(std::filesystem::exists(c / n)) << n;
  }
}

TEST(CompattatoreTest, ARunLeavesTheThreeDocumentsAndTheThreeBinaryFilesOnly) {
  cartella_temporanea c;
  const esecuzione e = esegui_copia(c.percorso());
  EXPECT_EQ(e.stato, uscita_riuscita);
  EXPECT_EQ(e.errori, "Attendere\n");
  // The two source texts were read and deleted.
  EXPECT_EQ(elenco(c.percorso()),
            "Alvena_Brisco2_57291.dat\n"
            "Alvena_Brisco2_57291.sim\n"
            "Alvena_Brisco2_57291_note.txt\n"
            "Alvena_Brisco2_57291_rallentamenti.txt\n"
            "Alvena_Brisco2_57291_scheda_treno.txt\n"
            "Alvena_Brisco2_linea.dat\n"
            "compattatore\n");
}

namespace {

// The files of a run in the order the run writes them: the five texts, then,
// once the compiler has read and deleted the first two, the binary files.
std::vector<std::string> in_ordine_di_scrittura() {
  return {nomi.linea_txt, nomi.treno_txt, nomi.note, nomi.rallentamenti,
          nomi.scheda,    linea_dat,      sim,       dat};
}
constexpr size_t primo_binario = 5;

std::string vecchio(const std::string& nome) {
  return "older " + nome + "\r\n";
}

// Fills the directory with an older copy of every file of a run.
void metti_file_vecchi(const std::filesystem::path& cartella) {
  for (const std::string& n : in_ordine_di_scrittura()) scrivi_tutto(cartella / n, vecchio(n));
}

// What the directory must hold after a run that stopped at file k: every
// file and the program, less the two texts once the compiler has run. No
// temporary file.
std::string elenco_dopo_arresto(size_t k) {
  std::vector<std::string> nomi = in_ordine_di_scrittura();
  if (k >= primo_binario) nomi.erase(nomi.begin(), nomi.begin() + 2);
  nomi.push_back("compattatore");
  std::sort(nomi.begin(), nomi.end());
  std::string elenco;
  for (const std::string& n : nomi) elenco += n + "\n";
  return elenco;
}

// File k and every later one hold their older content.
void controlla_vecchi_da(const std::filesystem::path& cartella, size_t k) {
  const std::vector<std::string> nomi = in_ordine_di_scrittura();
  for (size_t i = k; i < nomi.size(); ++i)
    EXPECT_EQ(leggi_tutto(cartella / nomi[i]), vecchio(nomi[i])) << nomi[i];
}

std::string messaggio_atteso(const std::filesystem::path& file, const std::string& motivo) {
  return "Attendere\ncompattatore: " + file.string() + ": " + motivo + "\n";
}

class CompattatoreCartellaAlPostoDiUnFile : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(CompattatoreCartellaAlPostoDiUnFile, StopsAtThatFileAndKeepsTheLaterOnes) {
  const std::string nome = in_ordine_di_scrittura()[static_cast<size_t>(GetParam())];
  cartella_temporanea c;
  metti_file_vecchi(c.percorso());
  std::filesystem::remove(c / nome);
  std::filesystem::create_directory(c / nome);

  const esecuzione e = esegui_copia(c.percorso());

  EXPECT_EQ(e.stato, uscita_file_non_scritto);
  EXPECT_EQ(e.errori, messaggio_atteso(c / nome, "Is a directory"));
  EXPECT_TRUE(std::filesystem::is_empty(c / nome));
  controlla_vecchi_da(c.percorso(), static_cast<size_t>(GetParam()) + 1);
  EXPECT_EQ(elenco(c.percorso()), elenco_dopo_arresto(static_cast<size_t>(GetParam())));
}

// The first text and the table file (the documents have their own test).
INSTANTIATE_TEST_SUITE_P(LineTextAndTable, CompattatoreCartellaAlPostoDiUnFile,
                         ::testing::Values(0, 6));

TEST(CompattatoreTest, AnUnwritableDirectoryStopsTheRunAtTheFirstFile) {
  cartella_temporanea c;
  metti_file_vecchi(c.percorso());
  metti_programma(c.percorso());
  std::filesystem::permissions(
      c.percorso(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                        std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                        std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  // Permissions do not hold back root: run as nobody then.
  const std::string utente =
      ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";

  const esecuzione e = esegui_presente(c.percorso(), utente);

  EXPECT_EQ(e.stato, uscita_file_non_scritto);
  EXPECT_EQ(e.errori, messaggio_atteso(c / in_ordine_di_scrittura()[0], "Permission denied"));
  controlla_vecchi_da(c.percorso(), 0);
  EXPECT_EQ(elenco(c.percorso()), elenco_dopo_arresto(0));
}

namespace {

// A file system of the given size mounted on a directory for one test.
class disco_piccolo {
 public:
  disco_piccolo(const std::filesystem::path& punto, uintmax_t byte) : punto_(punto) {
    std::filesystem::create_directory(punto_);
    const std::string opzioni = "size=" + std::to_string(byte / 1024) + "k";
    montato_ = ::mount("tmpfs", punto_.c_str(), "tmpfs", 0, opzioni.c_str()) == 0;
  }
  ~disco_piccolo() {
    if (montato_) ::umount2(punto_.c_str(), MNT_DETACH);
  }
  disco_piccolo(const disco_piccolo&) = delete;
  disco_piccolo& operator=(const disco_piccolo&) = delete;
  bool montato() const { return montato_; }

 private:
  std::filesystem::path punto_;
  bool montato_ = false;
};

}  // namespace

TEST(CompattatoreTest, AFullDiskStopsTheRunInTheMiddleOfTheLineGeometry) {
  cartella_temporanea c;
  // Room for the program, the texts and the documents, not for the line
  // geometry file of a route of 217 km (over 4 MB).
  const uintmax_t programma =
      std::filesystem::file_size(std::filesystem::path(CARTELLA_ESEGUIBILI) / "compattatore");
  disco_piccolo disco(c / "disco", (programma / 4096 + 1) * 4096 + 1024 * 1024);
  if (!disco.montato()) GTEST_SKIP() << "no file system can be mounted here";
  metti_file_vecchi(c / "disco");

  const esecuzione e = esegui_copia(c / "disco");

  EXPECT_EQ(e.stato, uscita_file_non_scritto);
  EXPECT_EQ(e.errori, messaggio_atteso(c / "disco" / in_ordine_di_scrittura()[primo_binario],
                                       "No space left on device"));
  controlla_vecchi_da(c / "disco", primo_binario);
  EXPECT_EQ(elenco(c / "disco"), elenco_dopo_arresto(primo_binario));
}

TEST(CompattatoreTest, TheTemporaryFilesOfAKilledRunAreRemovedAndNoOthers) {
  cartella_temporanea c;
  for (const std::string& n : in_ordine_di_scrittura()) scrivi_tutto(c / (n + ".tmpK1ll3d"), "x");
  scrivi_tutto(c / "Altro_1.sim.tmpK1ll3d", "another scenario's");
  scrivi_tutto(c / (nomi.sim + ".tmp.bak"), "an author's");
  const esecuzione e = esegui_copia(c.percorso());
  EXPECT_EQ(e.stato, uscita_riuscita) << e.errori;
  EXPECT_EQ(elenco(c.percorso()),
            "Altro_1.sim.tmpK1ll3d\n"
            "Alvena_Brisco2_57291.dat\n"
            "Alvena_Brisco2_57291.sim\n"
            "Alvena_Brisco2_57291.sim.tmp.bak\n"
            "Alvena_Brisco2_57291_note.txt\n"
            "Alvena_Brisco2_57291_rallentamenti.txt\n"
            "Alvena_Brisco2_57291_scheda_treno.txt\n"
            "Alvena_Brisco2_linea.dat\n"
            "compattatore\n");
}

// Runs in one directory take turns: each finds the texts it wrote.
TEST(CompattatoreTest, RunsStartedTogetherInOneDirectoryAllEndWell) {
  cartella_temporanea c;
  metti_programma(c.percorso());
  const std::string comando =
      "cd / && env -u DISPLAY '" + (c / "compattatore").string() + "' 2>&1 </dev/null";
  std::vector<FILE*> corse;
  for (int i = 0; i < 4; ++i) corse.push_back(::popen(comando.c_str(), "r"));
  for (FILE* p : corse) {
    std::string uscita;
    char blocco[4096];
    size_t n;
    while ((n = std::fread(blocco, 1, sizeof blocco, p)) > 0) uscita.append(blocco, n);
    const int stato = ::pclose(p);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == uscita_riuscita) << uscita;
    EXPECT_EQ(uscita, "Attendere\n");
  }
  EXPECT_EQ(elenco(c.percorso()), elenco_dopo_arresto(in_ordine_di_scrittura().size()));
}

TEST(CompattatoreTest, AStandardErrorThatCannotBeWrittenEndsWithStatus1) {
  cartella_temporanea c;
  metti_programma(c.percorso());
  const std::string comando =
      "cd / && env -u DISPLAY '" + (c / "compattatore").string() + "' 2>/dev/full </dev/null";
  const int stato = std::system(comando.c_str());
  EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == uscita_file_non_scritto) << stato;
  // The run itself went through.
  EXPECT_EQ(elenco(c.percorso()), elenco_dopo_arresto(in_ordine_di_scrittura().size()));
}
