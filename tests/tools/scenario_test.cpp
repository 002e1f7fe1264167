// The tool as a program: what it does at its edges, with hostile inputs and
// broken outputs, seen from outside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "driver/avvio.h"
#include "driver/nomi_file.h"
#include "driver/stato_uscita.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "support/cartella_temporanea.h"

namespace {

struct esecuzione {
  int stato;
  std::string errori;  // standard error; standard output goes where `uscita` says
};

// Runs the tool from / with the arguments, after the given command prefix
// (one that changes the user, say), its standard output sent to `uscita`.
esecuzione esegui(const std::string& argomenti, const std::string& prefisso = "",
                  const std::string& uscita = "/dev/null") {
  const std::string comando = "cd / && " + prefisso + " '" + CARTELLA_ESEGUIBILI + "/scenario' " +
                              argomenti + " 2>&1 >" + uscita + " </dev/null";
  FILE* p = ::popen(comando.c_str(), "r");
  std::string errori;
  char blocco[4096];
  size_t n;
  while ((n = std::fread(blocco, 1, sizeof blocco, p)) > 0) errori.append(blocco, n);
  const int stato = ::pclose(p);
  return {WIFEXITED(stato) ? WEXITSTATUS(stato) : -1, errori};
}

std::string tra_apici(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

const nomi_file nomi = nomi_per(scenario_portato, treno_portato);

}  // namespace

// Whatever stands where a file is read, the tool ends with status 1 and one
// line naming it: never an abort, never a wait.
TEST(ScenarioTest, AnUnreadableInputEndsWithStatus1AndOneLine) {
  struct caso {
    const char* etichetta;
    const char* comando;  // "compile" or "dump"
    std::string nome;     // the file that is not what it should be
    std::function<void(const std::filesystem::path&)> prepara;
    std::string motivo;
  };
  const caso casi[] = {
      {"a directory as the line text", "compile", nomi.linea_txt,
       [](const auto& p) { std::filesystem::create_directory(p); }, "is a directory"},
      {"a FIFO as the service text", "compile", nomi.treno_txt,
       [](const auto& p) { ::mkfifo(p.c_str(), 0600); }, "is a FIFO"},
      {"an endless device as the line text", "compile", nomi.linea_txt,
       [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is a character device"},
      {"an endless device as the cell file", "dump", nomi.dat,
       [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is a character device"},
  };
  for (const caso& k : casi) {
    cartella_temporanea c;
    scrivi_tutto(c / nomi.linea_txt, dati_linea());
    scrivi_tutto(c / nomi.treno_txt, dati_treno());
    std::filesystem::remove(c / k.nome);
    k.prepara(c / k.nome);
    const std::string bersaglio =
        std::string(k.comando) == "dump" ? tra_apici(c / k.nome) : tra_apici(c.percorso());
    const esecuzione e = esegui(std::string(k.comando) + " " + bersaglio);
    EXPECT_EQ(e.stato, uscita_file_non_scritto) << k.etichetta;
    EXPECT_EQ(e.errori, "scenario: " + (c / k.nome).string() + ": " + k.motivo + "\n")
        << k.etichetta;
  }
}

TEST(ScenarioTest, ATextThatMayNotBeReadIsNotCalledMissing) {
  cartella_temporanea c;
  scrivi_tutto(c / nomi.linea_txt, dati_linea());
  scrivi_tutto(c / nomi.treno_txt, dati_treno());
  std::filesystem::permissions(c / nomi.linea_txt, std::filesystem::perms::none);
  std::filesystem::permissions(c.percorso(), std::filesystem::perms::all);
  // Permissions do not hold back root: run as nobody then.
  const std::string utente =
      ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  const esecuzione e = esegui("compile " + tra_apici(c.percorso()), utente);
  EXPECT_EQ(e.stato, uscita_file_non_scritto);
  EXPECT_EQ(e.errori, "scenario: " + (c / nomi.linea_txt).string() + ": Permission denied\n");
  EXPECT_FALSE(std::filesystem::exists(c / nomi.sim));
}

// The drawing goes only where a regular file is or none: a device, a FIFO or
// a link to either is left as it is, and the tool says so.
TEST(ScenarioTest, PlotReplacesNothingButARegularFile) {
  struct caso {
    const char* etichetta;
    std::function<void(const std::filesystem::path&)> prepara;
    std::string motivo;
  };
  const caso casi[] = {
      {"a FIFO", [](const auto& p) { ::mkfifo(p.c_str(), 0600); },
       "is a FIFO, not a regular file: not replaced"},
      {"a link to a device", [](const auto& p) { std::filesystem::create_symlink("/dev/null", p); },
       "is a link to a character device, not a regular file: not replaced"},
      {"a link to the tool's own standard output",
       [](const auto& p) { std::filesystem::create_symlink("/proc/self/fd/1", p); },
       "is a link to a character device, not a regular file: not replaced"},
  };
  cartella_temporanea c;
  scrivi_tutto(c / nomi.linea_txt, dati_linea());
  scrivi_tutto(c / nomi.treno_txt, dati_treno());
  ASSERT_EQ(esegui("compile --no-plan " + tra_apici(c.percorso())).stato, uscita_riuscita);
  for (const caso& k : casi) {
    const std::filesystem::path p = c / "disegno.svg";
    std::filesystem::remove(p);
    k.prepara(p);
    const esecuzione e = esegui("plot " + tra_apici(c.percorso()) + " -o " + tra_apici(p));
    EXPECT_EQ(e.stato, uscita_file_non_scritto) << k.etichetta;
    EXPECT_EQ(e.errori, "scenario: " + p.string() + ": " + k.motivo + "\n") << k.etichetta;
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(p)))
        << k.etichetta;
  }
}

// Eight compiles of one directory at once take turns and all end well, with
// the files one compile alone writes.
TEST(ScenarioTest, CompilesStartedTogetherInOneDirectoryAllEndWell) {
  cartella_temporanea solo, insieme;
  for (const cartella_temporanea* c : {&solo, &insieme}) {
    scrivi_tutto(*c / nomi.linea_txt, dati_linea());
    scrivi_tutto(*c / nomi.treno_txt, dati_treno());
  }
  ASSERT_EQ(esegui("compile " + tra_apici(solo.percorso())).stato, uscita_riuscita);
  const std::string comando = "cd / && '" + std::string(CARTELLA_ESEGUIBILI) +
                              "/scenario' compile " + tra_apici(insieme.percorso()) +
                              " 2>&1 >/dev/null </dev/null";
  std::vector<FILE*> corse;
  for (int i = 0; i < 8; ++i) corse.push_back(::popen(comando.c_str(), "r"));
  for (FILE* p : corse) {
    std::string errori;
    char blocco[4096];
    size_t n;
    while ((n = std::fread(blocco, 1, sizeof blocco, p)) > 0) errori.append(blocco, n);
    const int stato = ::pclose(p);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == uscita_riuscita) << errori;
    EXPECT_EQ(errori, "");
  }
  EXPECT_EQ(elenco(insieme.percorso()), elenco(solo.percorso()));
  for (const std::string& n : {nomi.linea_dat, nomi.sim, nomi.dat})
    EXPECT_TRUE(leggi_tutto(insieme / n) == leggi_tutto(solo / n)) << n;
}

// A command whose output cannot be written has not done its work.
TEST(ScenarioTest, AnOutputThatCannotBeWrittenEndsWithStatus1) {
  cartella_temporanea c;
  scrivi_tutto(c / nomi.linea_txt, dati_linea());
  scrivi_tutto(c / nomi.treno_txt, dati_treno());
  ASSERT_EQ(esegui("compile " + tra_apici(c.percorso())).stato, uscita_riuscita);
  const std::string casi[] = {
      "dump " + tra_apici(c / nomi.sim),
      "dump --json " + tra_apici(c / nomi.dat),
      "--help",
      "compile " + tra_apici(c.percorso()),
  };
  for (const std::string& argomenti : casi) {
    EXPECT_EQ(esegui(argomenti).stato, uscita_riuscita) << argomenti;
    const esecuzione e = esegui(argomenti, "", "/dev/full");
    EXPECT_EQ(e.stato, uscita_file_non_scritto) << argomenti;
    EXPECT_EQ(e.errori, "scenario: standard output: No space left on device\n") << argomenti;
  }
  // Standard error alone: nothing can be said, the status says it.
  const std::string comando = "cd / && '" + std::string(CARTELLA_ESEGUIBILI) + "/scenario' dump " +
                              tra_apici(c / "Altro_1.sim") + " >/dev/null 2>/dev/full";
  const int stato = std::system(comando.c_str());
  EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == uscita_file_non_scritto);
}
