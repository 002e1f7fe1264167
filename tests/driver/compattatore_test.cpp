// Runs the program itself from a copy in a fresh directory.
#include <gtest/gtest.h>
#include <sys/wait.h>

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

// Copies the program into the directory and runs it there, from elsewhere.
esecuzione esegui_copia(const std::filesystem::path& cartella) {
  const std::filesystem::path programma = cartella / "compattatore";
  std::filesystem::copy_file(std::filesystem::path(CARTELLA_ESEGUIBILI) / "compattatore", programma,
                             std::filesystem::copy_options::overwrite_existing);
  // Without a display, so that the console form answers.
  const std::string comando = "cd / && env -u DISPLAY '" + programma.string() + "' 2>&1 </dev/null";
  FILE* p = ::popen(comando.c_str(), "r");
  std::string uscita;
  char blocco[4096];
  size_t n;
  while ((n = std::fread(blocco, 1, sizeof blocco, p)) > 0) uscita.append(blocco, n);
  const int stato = ::pclose(p);
  return {WIFEXITED(stato) ? WEXITSTATUS(stato) : -1, uscita};
}

const nomi_file nomi = nomi_per(scenario_portato, treno_portato);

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
      {nomi.note, {}, {nomi.rallentamenti, nomi.scheda, nomi.sim, nomi.dat, nomi.linea_dat}},
      {nomi.rallentamenti, {nomi.note}, {nomi.scheda, nomi.sim, nomi.dat, nomi.linea_dat}},
      {nomi.scheda, {nomi.note, nomi.rallentamenti}, {nomi.sim, nomi.dat, nomi.linea_dat}},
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
