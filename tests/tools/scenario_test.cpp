// The tool as a program: what it does at its edges, with hostile inputs and
// broken outputs, seen from outside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "driver/avvio.h"
#include "driver/nomi_file.h"
#include "driver/stato_uscita.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "support/cartella_temporanea.h"

namespace {

// Outcome of one run of the built program: its exit status and all it wrote to standard error.
struct esecuzione {
  int stato;
  std::string errori;  // standard error; standard output goes where `uscita` says
};

// Runs the tool from / with the arguments, after the given command prefix
// (one that changes the user, say), its standard output sent to `uscita`.
esecuzione esegui(const std::string& argomenti, const std::string& prefisso = "",
                  const std::string& uscita = "/dev/null") {
  // "2>&1" comes before ">uscita": standard error is first joined to the pipe, and only then is
  // standard output sent to the file, so the pipe carries standard error alone. Starting in /
  // means relative paths in the tool do not resolve against the test's own directory. Input from
  // /dev/null makes a read of standard input end at once instead of waiting.
  const std::string comando = "cd / && " + prefisso + " '" + CARTELLA_ESEGUIBILI + "/scenario' " +
                              argomenti + " 2>&1 >" + uscita + " </dev/null";
  FILE* p = ::popen(comando.c_str(), "r");
  std::string errori;
  char blocco[4096];
  size_t n;
  while ((n = std::fread(blocco, 1, sizeof blocco, p)) > 0) errori.append(blocco, n);
  const int stato = ::pclose(p);
  // pclose gives the wait status; a run killed by a signal becomes -1 so it never passes as a real
  // status.
  return {WIFEXITED(stato) ? WEXITSTATUS(stato) : -1, errori};
}

// Single quotes make the shell pass a path with spaces as one word.
std::string tra_apici(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// File names for the carried scenario and service, worked out once and shared by every test in
// this file.
const nomi_file nomi = nomi_per(scenario_portato, treno_portato);

}  // namespace

// Whatever stands where a file is read, the tool ends with status 1 and one
// line naming it: never an abort, never a wait.
TEST(ScenarioTest, AnUnreadableInputEndsWithStatus1AndOneLine) {
  // Each row names the subcommand to run, the file to spoil, how to spoil it, and the reason that
  // must follow the file's path on the one line of standard error.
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
    // Removes the text just written so that prepara can create its own object under that name. The
    // cell file is never written here, so for that row remove finds nothing and does nothing.
    std::filesystem::remove(c / k.nome);
    k.prepara(c / k.nome);
    // dump takes the spoiled file itself; compile takes the directory and finds the spoiled text
    // inside it.
    const std::string bersaglio =
        std::string(k.comando) == "dump" ? tra_apici(c / k.nome) : tra_apici(c.percorso());
    const esecuzione e = esegui(std::string(k.comando) + " " + bersaglio);
    EXPECT_EQ(e.stato, uscita_file_non_scritto) << k.etichetta;
    // The whole of standard error must be this one line, so a second message or a crash report
    // would fail the check.
    EXPECT_EQ(e.errori, "scenario: " + (c / k.nome).string() + ": " + k.motivo + "\n")
        << k.etichetta;
  }
}

TEST(ScenarioTest, ATextThatMayNotBeReadIsNotCalledMissing) {
  cartella_temporanea c;
  scrivi_tutto(c / nomi.linea_txt, dati_linea());
  scrivi_tutto(c / nomi.treno_txt, dati_treno());
  // The line text loses every permission bit, so a user without root cannot open it, while the
  // directory is opened to all so that the user the tool runs as can still reach it.
  std::filesystem::permissions(c / nomi.linea_txt, std::filesystem::perms::none);
  std::filesystem::permissions(c.percorso(), std::filesystem::perms::all);
  // Permissions do not hold back root: run as nobody then.
  const std::string utente =
      ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  // The expected message is the system's "Permission denied" for that file, and no table file may
  // appear after the failed compile.
  const esecuzione e = esegui("compile " + tra_apici(c.percorso()), utente);
  EXPECT_EQ(e.stato, uscita_file_non_scritto);
  EXPECT_EQ(e.errori, "scenario: " + (c / nomi.linea_txt).string() + ": Permission denied\n");
  EXPECT_FALSE(std::filesystem::exists(c / nomi.sim));
}

// The drawing goes only where a regular file is or none: a device, a FIFO or
// a link to either is left as it is, and the tool says so.
TEST(ScenarioTest, PlotReplacesNothingButARegularFile) {
  // Each row names the thing placed where the drawing goes and the reason that must follow its
  // path.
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
  // A compiled set is needed before anything can be plotted; ASSERT stops the test here if the
  // compile fails.
  ASSERT_EQ(esegui("compile --no-plan " + tra_apici(c.percorso())).stato, uscita_riuscita);
  for (const caso& k : casi) {
    const std::filesystem::path p = c / "disegno.svg";
    std::filesystem::remove(p);
    k.prepara(p);
    const esecuzione e = esegui("plot " + tra_apici(c.percorso()) + " -o " + tra_apici(p));
    EXPECT_EQ(e.stato, uscita_file_non_scritto) << k.etichetta;
    EXPECT_EQ(e.errori, "scenario: " + p.string() + ": " + k.motivo + "\n") << k.etichetta;
    // symlink_status looks at the link itself rather than at what it points to, so this proves the
    // FIFO or link was not swapped for a regular file.
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(p)))
        << k.etichetta;
  }
}

// Eight compiles of one directory at once take turns and all end well, with
// the files one compile alone writes.
TEST(ScenarioTest, CompilesStartedTogetherInOneDirectoryAllEndWell) {
  // solo is compiled by one run and serves as the reference; insieme gets the eight runs started
  // together.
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
  // All eight processes are started before any pipe is read, so their runs overlap.
  for (int i = 0; i < 8; ++i) corse.push_back(::popen(comando.c_str(), "r"));
  for (FILE* p : corse) {
    std::string errori;
    char blocco[4096];
    size_t n;
    while ((n = std::fread(blocco, 1, sizeof blocco, p)) > 0) errori.append(blocco, n);
    // Each pipe is read to its end and then closed, so every run is waited for and its status
    // collected.
    const int stato = ::pclose(p);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == uscita_riuscita) << errori;
    EXPECT_EQ(errori, "");
  }
  // The same list of names means no temporary or extra file was left behind; the three written
  // files must also match the single run byte for byte.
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
  // Each command first succeeds with a normal standard output, then runs with it sent to
  // /dev/full, where every write fails with ENOSPC.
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

namespace {

// A directory with the carried texts compiled in it.
void compilato(const cartella_temporanea& c) {
  scrivi_tutto(c / nomi.linea_txt, dati_linea());
  scrivi_tutto(c / nomi.treno_txt, dati_treno());
  ASSERT_EQ(esegui("compile " + tra_apici(c.percorso())).stato, uscita_riuscita);
}

}  // namespace

// Four ways of naming as output a file the run also reads: the file itself, the same path spelt
// with ".", a symbolic link to it and a hard link to it. Each must be refused with a message
// naming both paths.
TEST(ScenarioTest, AnOutputThatIsAFileOfTheSameRunIsRefusedNamingBothAndNothingIsLost) {
  cartella_temporanea c, altrove;
  compilato(c);
  std::filesystem::create_symlink(c / nomi.dat, altrove / "collegamento.html");
  std::filesystem::create_hard_link(c / nomi.treno_txt, altrove / "stesso.svg");
  const struct {
    const char* etichetta;
    std::string comando;
    std::filesystem::path uscita;
    std::filesystem::path letto;
  } casi[] = {
      {"view over the table file", "view", c / nomi.sim, c / nomi.sim},
      {"plot over the line text, spelt otherwise", "plot", c.percorso() / "." / nomi.linea_txt,
       c / nomi.linea_txt},
      {"view through a link to the cell file", "view", altrove / "collegamento.html", c / nomi.dat},
      {"plot over a hard link of the service text", "plot", altrove / "stesso.svg",
       c / nomi.treno_txt},
  };
  // All four inputs are joined before the runs and compared after each one, so any byte that was
  // truncated or rewritten shows up.
  const std::string prima = leggi_tutto(c / nomi.sim) + leggi_tutto(c / nomi.dat) +
                            leggi_tutto(c / nomi.linea_txt) + leggi_tutto(c / nomi.treno_txt);
  for (const auto& k : casi) {
    const esecuzione e =
        esegui(k.comando + " " + tra_apici(c.percorso()) + " -o " + tra_apici(k.uscita));
    EXPECT_EQ(e.stato, uscita_file_non_scritto) << k.etichetta;
    EXPECT_EQ(e.errori, "scenario: " + k.uscita.string() + ": is the same file as " +
                            k.letto.string() + ", which this run reads; nothing written\n")
        << k.etichetta;
    EXPECT_EQ(leggi_tutto(c / nomi.sim) + leggi_tutto(c / nomi.dat) +
                  leggi_tutto(c / nomi.linea_txt) + leggi_tutto(c / nomi.treno_txt),
              prima)
        << k.etichetta;
  }
}

// Each row gives a subcommand and the text its output must start with when "-o -" sends that
// output to standard output.
TEST(ScenarioTest, ADashAsTheOutputOfViewAndPlotIsStandardOutput) {
  cartella_temporanea c, lavoro;
  compilato(c);
  const std::string elenco_prima = elenco(c.percorso());
  const struct {
    const char* comando;
    const char* inizio;
  } casi[] = {{"view", "<!DOCTYPE html>"}, {"plot", "<?xml"}};
  for (const auto& k : casi) {
    const std::filesystem::path uscita = lavoro / (std::string(k.comando) + ".out");
    // Run from the scratch directory, where a file named "-" would land.
    const esecuzione e = esegui(std::string(k.comando) + " " + tra_apici(c.percorso()) + " -o -",
                                "cd " + tra_apici(lavoro.percorso()) + " &&", uscita.string());
    EXPECT_EQ(e.stato, uscita_riuscita) << k.comando << e.errori;
    EXPECT_EQ(leggi_tutto(uscita).rfind(k.inizio, 0), 0u) << k.comando;
    EXPECT_FALSE(std::filesystem::exists(lavoro / "-")) << k.comando;
  }
  // The compiled directory must not gain or lose any file when the output goes to standard output.
  EXPECT_EQ(elenco(c.percorso()), elenco_prima);
}

// Each row gives the arguments, the expected status and a text that must appear on one of the two
// streams.
TEST(ScenarioTest, BadNamesAndPathsEndWithAStatusAndAMessageNeverAnAbort) {
  cartella_temporanea c, lavoro;
  compilato(c);
  // A 250-byte name; the expected messages show that the file names built from it are longer than
  // the file system allows.
  const std::string lungo(250, 'L');
  const std::string dir = tra_apici(c.percorso());
  const struct {
    const char* etichetta;
    std::string argomenti;
    int stato;
    std::string detto;  // in standard error or output
  } casi[] = {
      {"check with a long --name", "check " + dir + " --name " + lungo, 1, "File name too long"},
      {"check with a long --train", "check " + dir + " --train " + lungo, 1, "File name too long"},
      {"compile with a long --train", "compile " + dir + " --train " + lungo, 1,
       "File name too long"},
      {"view with a long --name", "view " + dir + " --name " + lungo, 1, "File name too long"},
      {"decompile with a long --train", "decompile " + dir + " --force --train " + lungo, 1,
       "File name too long"},
      {"an empty --name", "compile " + dir + " --name ''", uscita_uso,
       "\"\" is empty: the files are named after it"},
      {"an empty --train", "check " + dir + " --train ''", uscita_uso,
       "\"\" is empty: the files are named after it"},
      {"check of a DIR that is a regular file", "check " + tra_apici(c / nomi.sim), 1,
       (c / nomi.sim).string() + ":1:1: error: is a regular file, not a directory"},
      {"compile of a DIR that is a regular file", "compile " + tra_apici(c / nomi.sim),
       uscita_griglia_assente,
       "scenario: " + (c / nomi.sim).string() + ": is a regular file, not a directory"},
  };
  for (const auto& k : casi) {
    const std::filesystem::path uscita = lavoro / "uscita";
    const esecuzione e = esegui(k.argomenti, "", uscita.string());
    EXPECT_EQ(e.stato, k.stato) << k.etichetta << "\n" << e.errori;
    // The message may go to either stream, so both are joined before the search.
    EXPECT_NE((e.errori + leggi_tutto(uscita)).find(k.detto), std::string::npos)
        << k.etichetta << "\n"
        << e.errori << leggi_tutto(uscita);
  }
}

TEST(ScenarioTest, TheViewOfADirectoryWhoseNameIsNotUtf8NotesItWithReplacementCharacters) {
  cartella_temporanea base;
  // The last byte of the directory name cannot stand in UTF-8.
  const std::filesystem::path c = base / "citt\xE0";
  std::filesystem::create_directory(c);
  scrivi_tutto(c / nomi.linea_txt, dati_linea());
  scrivi_tutto(c / nomi.treno_txt, dati_treno());
  ASSERT_EQ(esegui("compile " + tra_apici(c)).stato, uscita_riuscita);
  // A text newer than the files: the page's note names the directory.
  std::filesystem::last_write_time(
      c / nomi.linea_txt,
      std::filesystem::last_write_time(c / nomi.sim) + std::chrono::seconds(10));
  const esecuzione e = esegui("view " + tra_apici(c));
  EXPECT_EQ(e.stato, uscita_riuscita) << e.errori;
  const std::string pagina =
      leggi_tutto(c / (nomi.nome_scenario + "_" + nomi.numero_treno + ".html"));
  // The byte that is not UTF-8 must appear in the page as the replacement sequence the test name
  // refers to, not as the raw byte.
  EXPECT_NE(pagina.find("citt\xEF\xBF\xBD"), std::string::npos);
}

TEST(ScenarioTest, StoredTextsReachTheTerminalEscaped) {
  cartella_temporanea c, lavoro;
  // A station name that would clear the screen, with a byte the code page
  // has no character for, so that check quotes it.
  std::string treno = dati_treno();
  // The station name is found first so that the replacement below swaps exactly its 12 bytes.
  const size_t i = treno.find("ROMA TERMINI");
  ASSERT_NE(i, std::string::npos);
  // The new name holds an escape sequence and a byte with no character, so check must quote the
  // whole name.
  treno.replace(i, 12, "ROMA\x1b[2J\x81");
  scrivi_tutto(c / nomi.linea_txt, dati_linea());
  scrivi_tutto(c / nomi.treno_txt, treno);
  const std::filesystem::path uscita = lavoro / "uscita";
  const esecuzione e = esegui("check " + tra_apici(c.percorso()), "", uscita.string());
  const std::string detto = e.errori + leggi_tutto(uscita);
  // In the quoted name each of those bytes is written as a backslash-x escape, and no raw ESC byte
  // may appear anywhere in the output.
  EXPECT_NE(detto.find("'ROMA\\x1b[2J\\x81'"), std::string::npos) << detto;
  EXPECT_EQ(detto.find('\x1b'), std::string::npos) << detto;
}

TEST(ScenarioTest, AStationNameLongerThanARecordHoldsIsAnErrorNeverASilentCut) {
  cartella_temporanea c, lavoro;
  std::string treno = dati_treno();
  const size_t i = treno.find("ROMA TERMINI");
  ASSERT_NE(i, std::string::npos);
  // 70000 bytes is more than the 65535 a record's name can hold, so the name cannot be stored
  // whole.
  treno.replace(i, 12, std::string(70000, 'R'));
  // Counts the newlines before the name and adds one, giving the 1-based line of the service text
  // the messages must name.
  const int riga = static_cast<int>(std::count(treno.begin(), treno.begin() + i, '\n')) + 1;
  scrivi_tutto(c / nomi.linea_txt, dati_linea());
  scrivi_tutto(c / nomi.treno_txt, treno);
  const std::filesystem::path uscita = lavoro / "uscita";
  const std::string testo = (c / nomi.treno_txt).string() + ":" + std::to_string(riga) + ":";

  // check reports on standard output, saved to uscita; the line starting "path:line:" must appear
  // there with the length explained.
  const esecuzione controllo = esegui("check " + tra_apici(c.percorso()), "", uscita.string());
  EXPECT_EQ(controllo.stato, 1);
  const std::string righe = leggi_tutto(uscita);
  EXPECT_NE(righe.find(testo), std::string::npos) << righe.substr(0, 300);
  EXPECT_NE(righe.find("is 70000 bytes long, more than the 65535 a record's name can hold; the "
                       "files would keep only its first 65535 bytes"),
            std::string::npos);

  const esecuzione compilazione = esegui("compile " + tra_apici(c.percorso()));
  // compile must fail with uscita_guasto_registrato, open standard error with the same fault for
  // record 1, and leave no table file.
  EXPECT_EQ(compilazione.stato, uscita_guasto_registrato);
  EXPECT_EQ(compilazione.errori.rfind(testo + " record 1: the name is 70000 bytes long, more than "
                                              "the 65535 a record's name can hold: the files would "
                                              "keep only its first 65535 bytes\n",
                                      0),
            0u)
      << compilazione.errori;
  EXPECT_FALSE(std::filesystem::exists(c / nomi.sim));
}

TEST(ScenarioTest, EachTemporaryFileRemovedAtTheStartGetsOneLine) {
  cartella_temporanea c;
  scrivi_tutto(c / nomi.linea_txt, dati_linea());
  scrivi_tutto(c / nomi.treno_txt, dati_treno());
  // Names made of an output file's name and ".tmp" plus six characters, as a killed run would
  // leave them.
  scrivi_tutto(c / (nomi.sim + ".tmpAb3dE9"), "left by a killed run");
  scrivi_tutto(c / (nomi.dat + ".tmpQQQQQQ"), "left by a killed run");
  const esecuzione e = esegui("compile " + tra_apici(c.percorso()));
  EXPECT_EQ(e.stato, uscita_riuscita);
  // Exactly one line per removed file, the cell file's leftover before the table file's, and
  // nothing more on standard error.
  EXPECT_EQ(e.errori, "scenario: " + (c / (nomi.dat + ".tmpQQQQQQ")).string() +
                          ": removed, a temporary file a killed run left\n"
                          "scenario: " +
                          (c / (nomi.sim + ".tmpAb3dE9")).string() +
                          ": removed, a temporary file a killed run left\n");
}

// A reader waits for a run that writes the directory and then reads the set
// it left: here the files appear only while the directory is held.
TEST(ScenarioTest, EveryCommandThatReadsASetWaitsForTheRunThatWritesIt) {
  // One compiled set is made first; each case copies it into an empty directory only after its
  // reader has started.
  cartella_temporanea pronto;
  compilato(pronto);
  const struct {
    const char* etichetta;
    std::string argomenti;  // {D}: the directory
  } casi[] = {
      {"check", "check {D}"},           {"decompile", "decompile --force {D}"},
      {"dump", "dump {D}/" + nomi.sim}, {"plot", "plot {D} -o -"},
      {"view", "view {D} -o -"},
  };
  for (const auto& k : casi) {
    cartella_temporanea c;
    std::string argomenti = k.argomenti;
    // Every {D} is replaced with the quoted directory; a starting find is needed because one
    // pattern may hold it more than once.
    for (size_t i; (i = argomenti.find("{D}")) != std::string::npos;)
      argomenti.replace(i, 3, tra_apici(c.percorso()));
    // Not passed on to the reader, which would then hold it itself.
    const int scrittore = ::open(c.percorso().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The exclusive lock on the directory plays the part of a run that is writing the set.
    ASSERT_EQ(::flock(scrittore, LOCK_EX), 0);
    esecuzione e{};
    // The reader runs in its own thread, so this thread can write the set while the reader waits.
    std::thread lettore([&] { e = esegui(argomenti); });
    // However far the reader got meanwhile, it has not read: the set is
    // written only now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The inputs and outputs appear only now, while the lock is still held, so a reader that did
    // not wait would find no set to read.
    for (const std::string& n :
         {nomi.linea_txt, nomi.treno_txt, nomi.linea_dat, nomi.sim, nomi.dat})
      std::filesystem::copy_file(pronto / n, c / n);
    ::close(scrittore);
    lettore.join();
    // e is read only after join, so the thread's write to it has finished; success shows the
    // reader waited for the lock and then read the full set.
    EXPECT_EQ(e.stato, uscita_riuscita) << k.etichetta << "\n" << e.errori;
  }
}
