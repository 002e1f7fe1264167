/*
 * Tests the command-line layer in-process: each case calls esegui_scenario with string streams
 * standing in for standard output and error, and checks the returned status and the exact text on
 * each stream. The cases cover help for the tool and for each subcommand, the version, usage
 * errors, unknown subcommands and names that cannot name a file. Every usage error must give
 * status uscita_uso, leave standard output empty, and start standard error with its message before
 * printing the usage. The last test runs the built program through the shell, so the same statuses
 * are checked as real exit codes.
 */
#include "riga_comandi.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include "driver/stato_uscita.h"

namespace {

// Result of one in-process run: the status esegui_scenario returned and everything it wrote to
// each of the two streams.
struct uscita {
  int stato;
  std::string out;
  std::string err;
};

// The vector is taken by value, so inserting the program name changes only this copy and never the
// caller's list.
uscita esegui(std::vector<const char*> argomenti) {
  // The program name takes the first slot, so it is counted in the argument count: {"--help"}
  // becomes a count of 2 with "scenario" first.
  argomenti.insert(argomenti.begin(), "scenario");
  std::ostringstream out, err;
  // String streams take the place of the real outputs, so nothing reaches the terminal and both
  // texts can be compared exactly.
  const int stato = esegui_scenario(static_cast<int>(argomenti.size()), argomenti.data(), out, err);
  return {stato, out.str(), err.str()};
}

}  // namespace

TEST(RigaComandiTest, HelpListsTheSubcommandsAndEachHasItsOwn) {
  const uscita u = esegui({"--help"});
  EXPECT_EQ(u.stato, 0);
  EXPECT_NE(u.out.find("Usage: scenario [OPTIONS] SUBCOMMAND"), std::string::npos) << u.out;
  for (const char* c : {"export", "compile", "check", "decompile", "dump", "plot", "view"}) {
    // The listing line is matched as a newline, two spaces, the name and then a space, so a name
    // that only appears inside another word or inside a sentence does not count. For "dump" the
    // search text is "\n  dump ".
    EXPECT_NE(u.out.find(std::string("\n  ") + c + " "), std::string::npos) << c;
    const uscita s = esegui({c, "--help"});
    EXPECT_EQ(s.stato, 0);
    EXPECT_NE(s.out.find(std::string("Usage: scenario ") + c + " [OPTIONS]"), std::string::npos)
        << s.out;
    EXPECT_EQ(s.err, "");
  }
  // Each of these options is named only in its own subcommand's help; -h is checked as well as
  // --help.
  EXPECT_NE(esegui({"plot", "--help"}).out.find("--train"), std::string::npos);
  EXPECT_NE(esegui({"dump", "-h"}).out.find("--json"), std::string::npos);
}

// Each row gives a command line, the message that must open standard error, and the usage line
// that must follow it, which is the usage of the subcommand concerned.
TEST(RigaComandiTest, WrongCommandLinesGetTheUsageAndStatus2) {
  struct caso {
    std::vector<const char*> argomenti;
    const char* messaggio;
    const char* uso;
  };
  const caso casi[] = {
      {{}, "scenario: A subcommand is required\n", "Usage: scenario [OPTIONS] SUBCOMMAND"},
      {{"dump"}, "scenario: FILE is required\n", "Usage: scenario dump [OPTIONS] FILE"},
      {{"dump", "a.sim", "--colour"},
       "scenario: The following argument was not expected: --colour\n",
       "Usage: scenario dump [OPTIONS] FILE"},
      {{"plot"}, "scenario: DIR is required\n", "Usage: scenario plot [OPTIONS] DIR"},
      {{"export"}, "scenario: DIR is required\n", "Usage: scenario export [OPTIONS] DIR"},
      {{"compile", "d", "--plan"},
       "scenario: The following argument was not expected: --plan\n",
       "Usage: scenario compile [OPTIONS] DIR"},
      {{"compile", "d", "e"},
       "scenario: The following argument was not expected: e\n",
       "Usage: scenario compile [OPTIONS] DIR"},
      {{"plot", "d", "--train"},
       "scenario: --train: 1 required TEXT missing\n",
       "Usage: scenario plot [OPTIONS] DIR"},
      {{"plot", "d", "--km", "5-3"},
       "scenario: --km: give FROM-TO in km, FROM below TO\n",
       "Usage: scenario plot [OPTIONS] DIR"},
      {{"view"}, "scenario: DIR is required\n", "Usage: scenario view [OPTIONS] DIR"},
      {{"--verbose", "dump", "a.sim"},
       "scenario: The following argument was not expected: --verbose\n",
       "Usage: scenario dump [OPTIONS] FILE"},
  };
  for (const caso& c : casi) {
    const uscita u = esegui(c.argomenti);
    // The message is streamed after the check so that a failure shows which row broke.
    EXPECT_EQ(u.stato, uscita_uso) << c.messaggio;
    EXPECT_EQ(u.out, "");
    // rfind from position 0 can only match at the very start, so this is a starts-with test on
    // standard error.
    EXPECT_EQ(u.err.rfind(c.messaggio, 0), 0u) << u.err;
    EXPECT_NE(u.err.find(c.uso), std::string::npos) << u.err;
  }
}

// The unknown name is reported whether it stands alone, has an argument after it, or comes after
// an unknown option. The list of subcommands in the message includes lsp, which the help test does
// not look for.
TEST(RigaComandiTest, AnUnknownSubcommandIsNamed) {
  for (const std::vector<const char*>& argomenti :
       {std::vector<const char*>{"bogus"}, {"bogus", "d"}, {"--help-me", "bogus"}}) {
    const uscita u = esegui(argomenti);
    EXPECT_EQ(u.stato, uscita_uso);
    EXPECT_EQ(u.err.rfind("scenario: unknown subcommand \"bogus\" (the subcommands are check, "
                          "compile, decompile, dump, export, lsp, plot, view)\n",
                          0),
              0u)
        << u.err;
    EXPECT_NE(u.err.find("Usage: scenario [OPTIONS] SUBCOMMAND"), std::string::npos) << u.err;
  }
}

// VERSIONE_ATTESA is supplied by the build; the whole of standard output must be exactly "scenario
// ", that version and a newline.
TEST(RigaComandiTest, VersionPrintsTheVersion) {
  const uscita u = esegui({"--version"});
  EXPECT_EQ(u.stato, 0);
  EXPECT_EQ(u.out, std::string("scenario ") + VERSIONE_ATTESA + "\n");
  EXPECT_EQ(u.err, "");
}

// A name that would leave DIR or cannot name a file is refused before
// anything is read or written.
TEST(RigaComandiTest, NamesThatCannotNameTheFilesAreRefusedWithStatus2) {
  // Each row pairs a name option with the message that must open standard error. No usage text is
  // checked here.
  struct caso {
    std::vector<const char*> argomenti;
    const char* messaggio;
  };
  const caso casi[] = {
      {{"compile", "d", "--name", "../x"},
       "scenario: --name: \"../x\" holds \"..\", which would name a directory outside DIR\n"},
      {{"compile", "d", "--train", "../../x"},
       "scenario: --train: \"../../x\" holds \"..\", which would name a directory outside DIR\n"},
      {{"plot", "d", "--name", "a/b"},
       "scenario: --name: \"a/b\" holds the path separator '/': the files would not lie in DIR\n"},
      {{"plot", "d", "--train", "7?"},
       "scenario: --train: \"7?\" holds '?', which no file name can hold on the simulator's "
       "platform\n"},
  };
  for (const caso& c : casi) {
    const uscita u = esegui(c.argomenti);
    EXPECT_EQ(u.stato, uscita_uso) << c.messaggio;
    EXPECT_EQ(u.out, "");
    EXPECT_EQ(u.err.rfind(c.messaggio, 0), 0u) << u.err;
  }
}

// Runs the built program, so the status that main passes to the system is checked as well as the
// one esegui_scenario returns.
TEST(RigaComandiTest, TheProgramExitsWithTheStatusOfItsCommand) {
  const std::string programma = std::string(CARTELLA_ESEGUIBILI) + "/scenario";
  auto stato = [&](const std::string& argomenti) {
    // Both streams are discarded so that only the exit status matters and the test log stays
    // quiet.
    const int s = std::system((programma + " " + argomenti + " >/dev/null 2>&1").c_str());
    // A run ended by a signal gives -1, which can never equal an expected status.
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  };
  EXPECT_EQ(stato("--help"), 0);
  EXPECT_EQ(stato("dump --help"), 0);
  EXPECT_EQ(stato("dump"), uscita_uso);
  EXPECT_EQ(stato("dump /nonexistent/x.sim"), uscita_file_non_scritto);
}
