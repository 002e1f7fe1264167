/*
 * Tests of how compiled scenario files are checked before any command reads them: the size limit
 * picked from a file's name, the refusal of paths that hold no regular file or too many bytes, a
 * plan file that may be absent but must be readable, and a plan built for another route length.
 * Each case works in a fresh cartella_temporanea, writes files encoded from scenario_di_prova, and
 * compares the exit status with the exact output and error text.
 */
#include "driver/leggi_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "decompila_testi.h"
#include "disegna_scenario.h"
#include "drawings/disegna_svg.h"
#include "driver/scenario_compilato.h"
#include "driver/stato_uscita.h"
#include "mostra_file.h"
#include "output/file_binari.h"
#include "page/vista_html.h"
#include "scrivi_vista.h"
#include "support/cartella_temporanea.h"
#include "support/piano_cambiato.h"
#include "support/scenario_di_prova.h"

// limite_per_nome returns a reference, so comparing addresses checks which limit object is picked:
// "_linea.dat" must win over the plain ".dat" ending, and an unknown ending such as ".svg" is
// expected to get the plan limit.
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
         // A file grown from empty with resize_file reports 2 << 30 = 2147483648 bytes without any
         // being written, so the refusal must come from the size alone.
         scrivi_tutto(p, "");
         std::filesystem::resize_file(p, uint64_t{2} << 30);
       },
       "over 302115 bytes, the most a cell file can hold"},
      {"a plan one byte over its limit", "Prova_linea.dat",
       [](const auto& p) {
         scrivi_tutto(p, "");
         // One byte past the plan's limit, which the expected message gives as 20140020 bytes.
         std::filesystem::resize_file(p, limite_tracciato.byte + 1);
       },
       "over 20140020 bytes, the most a line geometry file can hold"},
  };
  // A new directory per case, so a FIFO, link or directory made by one case never stands in the
  // next.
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

  // With no Prova_linea.dat the load still succeeds, and tracciato is an empty optional.
  const lettura<scenario_compilato> senza = carica_scenario(c.percorso(), nomi);
  ASSERT_TRUE(senza.ok()) << senza.errore();
  EXPECT_FALSE(senza.valore().tracciato.has_value());

  // A FIFO with no writer where the plan should be: the load must fail rather than block, and its
  // error holds the path and reason without the "scenario: " prefix.
  ASSERT_EQ(::mkfifo((c / "Prova_linea.dat").c_str(), 0600), 0);
  const lettura<scenario_compilato> fifo = carica_scenario(c.percorso(), nomi);
  EXPECT_FALSE(fifo.ok());
  EXPECT_EQ(fifo.errore(), (c / "Prova_linea.dat").string() + ": is a FIFO");
}

// A plan left by an earlier build of a longer or shorter route (a build
// without the plan keeps it) is refused by each command that reads a whole
// scenario, which says it is stale, writes nothing and ends with status 1.
TEST(LeggiFileTest, APlanOfAnotherRouteLengthIsStaleForEveryCommandThatReadsIt) {
  struct comando {
    const char* nome;
    std::function<int(const std::filesystem::path&, std::ostream&, std::ostream&)> esegui;
  };
  const comando comandi[] = {
      {"plot",
       [](const auto& c, auto& out, auto& err) {
         return disegna_scenario(c, "Prova", "123", std::nullopt, out, err, std::nullopt);
       }},
      {"view", [](const auto& c, auto& out,
                  auto& err) { return scrivi_vista(c, "Prova", "123", std::nullopt, out, err); }},
      {"decompile", [](const auto& c, auto& out,
                       auto& err) { return decompila_testi(c, "Prova", "123", false, out, err); }},
  };
  // One old length above and one below the current route's 3000 m.
  for (const int32_t lunghezza_vecchia : {5000, 2950}) {
    for (const comando& k : comandi) {
      cartella_temporanea c;
      modello vecchio = scenario_di_prova();
      dimensiona(vecchio, lunghezza_vecchia);
      // The old model gets integer values at metres 0 and 1 of both coordinates before its plan is
      // encoded.
      cambia_piano(vecchio, [](tracciato_piano& t) {
        for (int coordinata = 0; coordinata < 2; ++coordinata) {
          t.metti_intero(0, coordinata, 0);
          t.metti_intero(1, coordinata, static_cast<int16_t>(coordinata));
        }
      });
      scrivi_tutto(c / "Prova_linea.dat", codifica_tracciato(vecchio));
      const modello m = scenario_di_prova();
      scrivi_tutto(c / "Prova_123.sim", codifica_tabella(m));
      scrivi_tutto(c / "Prova_123.dat", codifica_celle(m));
      // The directory listing before the run, compared at the end to show the command wrote
      // nothing.
      const std::string prima = elenco(c.percorso());

      std::ostringstream out, err;
      EXPECT_EQ(k.esegui(c.percorso(), out, err), uscita_file_non_scritto) << k.nome;
      EXPECT_EQ(out.str(), "") << k.nome;
      // The old plan's last metre is its length plus 7000: 5000 gives 12000 and 2950 gives 9950,
      // against the 10000 the 3000 m route gives.
      const std::string ultimo = std::to_string(lunghezza_vecchia + 7000);
      // rfind at position 0 checks that the error text begins with this message.
      EXPECT_EQ(err.str().rfind("scenario: " + (c / "Prova_linea.dat").string() +
                                    ": stale: it does not fit " + (c / "Prova_123.sim").string() +
                                    ": metres 0 to " + ultimo +
                                    ", but the route length of 3000 m (record 84) gives metres 0 "
                                    "to 10000; it was left by an earlier build of another route "
                                    "(a build without the plan keeps the old one): compile again "
                                    "with the plan, or remove it",
                                0),
                0u)
          << k.nome << ": " << err.str();
      EXPECT_EQ(elenco(c.percorso()), prima) << k.nome;
    }
  }
}
