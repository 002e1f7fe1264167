#include "aiuti.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "riga_comandi.h"
#include "support/cartella_temporanea.h"
#include "support/comando_shell.h"

namespace {

const std::filesystem::path sorgenti = CARTELLA_SORGENTI;

struct copia {
  const char* percorso;  // in the sources
  std::string (*scrivi)();
};

const copia copie[] = {
    {"docs/man/scenario.1", manuale_scenario},
    {"docs/man/compattatore.1", manuale_compattatore},
    {"docs/completamento/scenario", completamento_scenario},
};

std::string tra_apici(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

}  // namespace

// The manual pages and the completion are written from the table of
// subcommands; the committed files must be what it gives today.
// AGGIORNA_AIUTI=1 writes them again.
TEST(AiutiTest, TheCommittedPagesAndCompletionAreWhatTheTableGives) {
  for (const copia& c : copie) {
    const std::string atteso = c.scrivi();
    if (std::getenv("AGGIORNA_AIUTI") != nullptr) {
      std::filesystem::create_directories((sorgenti / c.percorso).parent_path());
      scrivi_tutto(sorgenti / c.percorso, atteso);
    }
    EXPECT_TRUE(leggi_tutto(sorgenti / c.percorso) == atteso)
        << c.percorso
        << " differs from the table of subcommands; write it again with\n"
           "    AGGIORNA_AIUTI=1 build/bin/prove --gtest_filter='AiutiTest.*'\n"
           "and review the difference.";
  }
}

// Every subcommand, option and example of the table is in the manual page,
// and the page is set without a warning.
TEST(AiutiTest, TheManualPagesCarryTheWholeTableAndSetCleanly) {
  const std::string pagina = manuale_scenario();
  const riga_comandi_descritta d = descrivi_riga_comandi();
  ASSERT_EQ(d.sottocomandi.size(), 8u);
  auto in_roff = [](std::string t) {
    std::string r;
    for (const char c : t) r += c == '-' ? std::string("\\-") : std::string(1, c);
    return r;
  };
  for (const sottocomando_descritto& s : d.sottocomandi) {
    EXPECT_NE(pagina.find(".SS " + s.nome + "\n" + s.aiuto + ".\n"), std::string::npos) << s.nome;
    EXPECT_NE(pagina.find(".nf\n" + in_roff(s.esempio) + "\n.fi\n"), std::string::npos) << s.nome;
    EXPECT_NE(manuale_compattatore().find(".B scenario " + s.nome + "\n"), std::string::npos);
    for (const opzione_descritta& o : s.opzioni) {
      for (const std::string& n : o.nomi) {
        EXPECT_NE(pagina.find(in_roff(n)), std::string::npos) << s.nome << " " << n;
      }
      EXPECT_NE(pagina.find(o.aiuto), std::string::npos) << s.nome << " " << o.aiuto;
    }
  }
  for (const copia& c : copie) {
    if (std::string(c.percorso).find("man/") == std::string::npos) continue;
    const esito_shell e =
        esegui_shell("LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z " + tra_apici(sorgenti / c.percorso));
    EXPECT_EQ(e.stato, 0) << c.percorso;
    EXPECT_EQ(e.uscita, "") << c.percorso;
  }
}

// The help of each subcommand ends with its example, and each example runs:
// in the table's order, in one empty directory, every one ends with status 0
// (standard input is empty: lsp's example serves a client that never comes).
TEST(AiutiTest, EachSubcommandsHelpShowsAnExampleThatRuns) {
  cartella_temporanea c;
  const std::string programmi = CARTELLA_ESEGUIBILI;
  for (const sottocomando_descritto& s : descrivi_riga_comandi().sottocomandi) {
    std::vector<const char*> argomenti = {"scenario", s.nome.c_str(), "--help"};
    std::ostringstream out, err;
    ASSERT_EQ(esegui_scenario(3, argomenti.data(), out, err), 0);
    const std::string coda = "\nExample:\n  " + s.esempio + "\n";
    EXPECT_EQ(out.str().substr(out.str().size() - std::min(out.str().size(), coda.size())), coda)
        << out.str();
    ASSERT_EQ(s.esempio.rfind("scenario " + s.nome + " ", 0), 0u) << s.esempio;

    const esito_shell e =
        esegui_shell("cd " + tra_apici(c.percorso()) + " && PATH=" + tra_apici(programmi) +
                     ":$PATH " + s.esempio + " </dev/null >/dev/null");
    EXPECT_EQ(e.stato, 0) << s.esempio << "\n" << e.uscita;
  }
  EXPECT_TRUE(std::filesystem::exists(c / "pagina.html"));
  EXPECT_TRUE(std::filesystem::exists(c / "tratto.svg"));
}

// What the completion offers, in bash itself, after each start of a line.
TEST(AiutiTest, TheCompletionOffersTheSubcommandsTheirOptionsAndTheirArguments) {
  cartella_temporanea c;
  std::filesystem::create_directories(c / "lavoro");
  scrivi_tutto(c / "linea.sim", "");
  struct caso {
    const char* riga;  // the words typed; the last is the one completed
    const char* offerte;
  };
  const caso casi[] = {
      {"scenario ''", "check compile decompile dump export lsp plot view "},
      {"scenario d", "decompile dump "},
      {"scenario --", "--help --version "},
      {"scenario plot --", "--help --km --name --output --train "},
      {"scenario compile --n", "--name --no-plan "},
      {"scenario dump --", "--help --json "},
      {"scenario plot la", "lavoro "},
      {"scenario dump li", "linea.sim "},
      {"scenario view lavoro -o li", "linea.sim "},
      {"scenario view lavoro --name ''", "lavoro linea.sim "},
      {"scenario check lavoro --w", "--werror "},
  };
  const std::filesystem::path completamento = sorgenti / "docs/completamento/scenario";
  for (const caso& k : casi) {
    const esito_shell e = esegui_shell(
        "cd " + tra_apici(c.percorso()) + " && source " + tra_apici(completamento) +
        " && COMP_WORDS=(" + k.riga + ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _scenario" +
        " && printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort | tr '\\n' ' '");
    EXPECT_EQ(e.stato, 0) << k.riga << "\n" << e.uscita;
    EXPECT_EQ(e.uscita, k.offerte) << k.riga;
  }
}

// `cmake --install` puts the manual pages and the completion where man and
// bash look for them, beside the programs.
TEST(AiutiTest, InstallingPutsThePagesAndTheCompletionWhereTheyAreFound) {
  cartella_temporanea c;
  const std::filesystem::path build = std::filesystem::path(CARTELLA_ESEGUIBILI).parent_path();
  const esito_shell e =
      esegui_shell("cmake --install " + tra_apici(build) + " --prefix " + tra_apici(c.percorso()));
  ASSERT_EQ(e.stato, 0) << e.uscita;
  const std::pair<const char*, const char*> installati[] = {
      {"share/man/man1/scenario.1", "docs/man/scenario.1"},
      {"share/man/man1/compattatore.1", "docs/man/compattatore.1"},
      {"share/bash-completion/completions/scenario", "docs/completamento/scenario"},
  };
  for (const auto& [dove, da] : installati) {
    EXPECT_EQ(leggi_tutto(c / dove), leggi_tutto(sorgenti / da)) << dove;
  }
  EXPECT_TRUE(std::filesystem::exists(c / "bin/scenario"));
  EXPECT_TRUE(std::filesystem::exists(c / "bin/compattatore"));
}
