// docs/tutorial.md is run as it is written: every command of its console
// blocks, in order, in one fresh directory, with the programs of this build
// first on PATH, must print what the page shows under it. The README's
// author's cycle is run too.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/cartella_temporanea.h"
#include "support/comando_shell.h"

namespace {

const std::filesystem::path tutorial =
    std::filesystem::path(CARTELLA_SORGENTI) / "docs/tutorial.md";

// One command of the page: the line after "$ " (with the lines of its here
// document, up to its end marker), and the output shown under it.
struct passo {
  int riga;  // of the page, from 1
  std::string comando;
  std::string attesa;
};

// The commands of the ```console blocks, in the order of the page.
std::vector<passo> passi(const std::string& pagina) {
  std::vector<passo> r;
  std::istringstream in(pagina);
  std::string riga, fine_documento;
  bool in_blocco = false;
  for (int n = 1; std::getline(in, riga); ++n) {
    if (!in_blocco) {
      in_blocco = riga == "```console";
    } else if (!fine_documento.empty()) {
      r.back().comando += "\n" + riga;
      if (riga == fine_documento) fine_documento.clear();
    } else if (riga == "```") {
      in_blocco = false;
    } else if (riga.rfind("$ ", 0) == 0) {
      r.push_back({n, riga.substr(2), ""});
      const size_t documento = riga.find("<<'");
      if (documento != std::string::npos) {
        const size_t inizio = documento + 3;
        fine_documento = riga.substr(inizio, riga.find('\'', inizio) - inizio);
      }
    } else if (!r.empty()) {
      r.back().attesa += riga + "\n";
    }
  }
  return r;
}

// What a terminal shows: the texts' CR LF line ends show as line ends.
std::string come_a_schermo(const std::string& uscita) {
  std::string r;
  for (size_t i = 0; i < uscita.size(); ++i) {
    if (uscita[i] == '\r' && i + 1 < uscita.size() && uscita[i + 1] == '\n') continue;
    r += uscita[i];
  }
  return r;
}

std::string tra_apici(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

}  // namespace

TEST(TutorialTest, TheTutorialWalksTheWholeCycleFromAnEmptyFolder) {
  const std::vector<passo> p = passi(leggi_tutto(tutorial));
  ASSERT_FALSE(p.empty()) << tutorial;
  EXPECT_EQ(p.front().comando.rfind("mkdir ", 0), 0u) << p.front().comando;
  // Both texts written from scratch, then every step of the cycle.
  for (const char* passo_atteso : {"cat > ", "scenario check ", "scenario compile ",
                                   "scenario view ", "sed -i", "scenario decompile "}) {
    bool trovato = false;
    for (const passo& q : p) trovato = trovato || q.comando.find(passo_atteso) != std::string::npos;
    EXPECT_TRUE(trovato) << "the tutorial runs no " << passo_atteso;
  }
}

TEST(TutorialTest, EveryCommandPrintsWhatThePageShows) {
  const std::vector<passo> p = passi(leggi_tutto(tutorial));
  ASSERT_GE(p.size(), 10u);
  cartella_temporanea c;
  for (const passo& q : p) {
    const esito_shell e = esegui_shell("cd " + tra_apici(c.percorso()) +
                                       " && export PATH=" + tra_apici(CARTELLA_ESEGUIBILI) +
                                       ":\"$PATH\" && " + q.comando);
    EXPECT_EQ(come_a_schermo(e.uscita), q.attesa)
        << "docs/tutorial.md:" << q.riga << ": $ " << q.comando;
  }
}

// The author's cycle on the README's front page: its five commands, run in
// order in an empty directory, each end with status 0.
TEST(TutorialTest, TheCycleOnTheFrontPageRuns) {
  std::istringstream readme(leggi_tutto(std::filesystem::path(CARTELLA_SORGENTI) / "README.md"));
  const std::string inizio = "    build/bin/scenario ";
  std::vector<std::string> comandi;
  for (std::string riga; std::getline(readme, riga);) {
    if (riga.rfind(inizio, 0) == 0) comandi.push_back(riga.substr(inizio.size()));
  }
  ASSERT_EQ(comandi.size(), 5u);
  cartella_temporanea c;
  for (const std::string& comando : comandi) {
    const esito_shell e =
        esegui_shell("cd " + tra_apici(c.percorso()) + " && " +
                     tra_apici(std::string(CARTELLA_ESEGUIBILI) + "/scenario") + " " + comando);
    EXPECT_EQ(e.stato, 0) << comando << "\n" << e.uscita;
  }
  EXPECT_TRUE(std::filesystem::exists(c / "work/Alvena_Brisco2_57291.html"));
}
