#include "leggi_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "driver/stato_uscita.h"
#include "mostra_file.h"
#include "output/file_binari.h"
#include "scenario_compilato.h"
#include "support/cartella_temporanea.h"
#include "support/scenario_di_prova.h"

TEST(LeggiFileTest, TheNameTellsTheLimit) {
  EXPECT_EQ(&limite_per_nome("Prova_linea.dat"), &limite_tracciato);
  EXPECT_EQ(&limite_per_nome("Prova_1.dat"), &limite_celle);
  EXPECT_EQ(&limite_per_nome("Prova_1.sim"), &limite_tabella);
  EXPECT_EQ(&limite_per_nome("Prova_1.svg"), &limite_tracciato);
}

// What dump is given in the place of a compiled file: refused at once with
// one line naming it, nothing printed, never a wait or an endless read.
TEST(LeggiFileTest, DumpRefusesWhatIsNoRegularFileOrIsTooLarge) {
  struct caso {
    const char* etichetta;
    const char* nome;
    std::function<void(const std::filesystem::path&)> prepara;
    std::string motivo;
  };
  const caso casi[] = {
      {"a directory", "Prova_1.sim", [](const auto& p) { std::filesystem::create_directory(p); },
       "is a directory"},
      {"a FIFO with no writer", "Prova_1.sim", [](const auto& p) { ::mkfifo(p.c_str(), 0600); },
       "is a FIFO"},
      {"a link to a random device", "Prova_1.dat",
       [](const auto& p) { std::filesystem::create_symlink("/dev/urandom", p); },
       "is a character device"},
      {"a sparse cell file of 2 GB", "Prova_1.dat",
       [](const auto& p) {
         scrivi_tutto(p, "");
         std::filesystem::resize_file(p, uint64_t{2} << 30);
       },
       "over 302115 bytes, the most a cell file can hold"},
      {"a plan one byte over its limit", "Prova_linea.dat",
       [](const auto& p) {
         scrivi_tutto(p, "");
         std::filesystem::resize_file(p, limite_tracciato.byte + 1);
       },
       "over 20140020 bytes, the most a line geometry file can hold"},
  };
  for (const caso& k : casi) {
    cartella_temporanea c;
    const std::filesystem::path p = c / k.nome;
    k.prepara(p);
    std::ostringstream out, err;
    EXPECT_EQ(mostra_file(p, false, out, err), uscita_file_non_scritto) << k.etichetta;
    EXPECT_EQ(out.str(), "") << k.etichetta;
    EXPECT_EQ(err.str(), "scenario: " + p.string() + ": " + k.motivo + "\n") << k.etichetta;
  }
}

TEST(LeggiFileTest, APlanThatCannotBeReadIsAFailureAndAMissingOneIsNoPlan) {
  cartella_temporanea c;
  const modello m = scenario_di_prova();
  scrivi_tutto(c / "Prova_1.sim", codifica_tabella(m));
  scrivi_tutto(c / "Prova_1.dat", codifica_celle(m));
  const nomi_file nomi = nomi_per("Prova", "1");

  const lettura<scenario_compilato> senza = carica_scenario(c.percorso(), nomi);
  ASSERT_TRUE(senza.ok()) << senza.errore();
  EXPECT_FALSE(senza.valore().tracciato.has_value());

  ASSERT_EQ(::mkfifo((c / "Prova_linea.dat").c_str(), 0600), 0);
  const lettura<scenario_compilato> fifo = carica_scenario(c.percorso(), nomi);
  EXPECT_FALSE(fifo.ok());
  EXPECT_EQ(fifo.errore(), (c / "Prova_linea.dat").string() + ": is a FIFO");
}
