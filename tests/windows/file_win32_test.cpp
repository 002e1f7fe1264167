// The Windows side of the file layer and the run on it: wide paths, the
// atomic replace, a file another program holds, a read-only file, devices,
// the hold's removal of a killed run's temporary files, the readers' shared
// hold, the record of a set in progress, a file's identity, and a scenario
// name beyond ASCII.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "driver/avvio.h"
#include "driver/blocco_cartella.h"
#include "driver/insieme_in_corso.h"
#include "driver/lettura_sicura.h"
#include "driver/nomi_file.h"
#include "driver/prese_corsa.h"
#include "driver/scrittura_file.h"
#include "driver/sistema_win32.h"
#include "driver/stato_uscita.h"
#include "riga_comandi.h"
#include "sources/scenario_portato.h"

namespace {

// A fresh folder whose name holds letters outside any one ANSI code page.
class cartella_prova {
 public:
  cartella_prova() {
    percorso_ = std::filesystem::temp_directory_path() /
                (L"Città_Ελλάδα_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
                 std::to_wstring(contatore()++));
    std::filesystem::remove_all(percorso_);
    std::filesystem::create_directories(percorso_);
  }
  ~cartella_prova() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(percorso_, ec))
      ::SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove_all(percorso_, ec);
  }
  std::filesystem::path operator/(const std::string& nome) const { return percorso_ / nome; }
  const std::filesystem::path& percorso() const { return percorso_; }

 private:
  static int& contatore() {
    static int n = 0;
    return n;
  }
  std::filesystem::path percorso_;
};

std::string contenuto(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in a folder, sorted, one a line.
std::string voci(const std::filesystem::path& cartella) {
  std::set<std::string> nomi;
  for (const auto& e : std::filesystem::directory_iterator(cartella))
    nomi.insert(e.path().filename().string());
  std::string r;
  for (const std::string& n : nomi) r += n + "\n";
  return r;
}

// A handle opened as the simulator opens the file it loads: sharing nothing.
class tenuto {
 public:
  explicit tenuto(const std::filesystem::path& p)
      : h_(::CreateFileW(p.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~tenuto() { ::CloseHandle(h_); }
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

}  // namespace

TEST(FileWin32Test, TheCarriedRunWritesItsSixFilesInAFolderOfAnyName) {
  cartella_prova c;
  std::ostringstream schermo;
  const esito_avvio e = avvio(*finestra_console(schermo), c.percorso());
  EXPECT_EQ(e.stato, uscita_riuscita) << e.messaggio;
  const nomi_file n = nomi_per(scenario_portato, treno_portato);
  std::set<std::string> attesi = {n.note, n.rallentamenti, n.scheda, n.linea_dat, n.sim, n.dat};
  std::string elenco;
  for (const std::string& f : attesi) elenco += f + "\n";
  EXPECT_EQ(voci(c.percorso()), elenco);
}

TEST(FileWin32Test, AReplacedFileIsWholeAndNewAndKeepsItsAttributes) {
  cartella_prova c;
  const std::filesystem::path p = c / "A_1.sim";
  ASSERT_TRUE(scrivi_file(p, std::string(5000, 'v')).ok());
  ::SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_HIDDEN);
  ASSERT_TRUE(scrivi_file(p, "nuovo").ok());
  EXPECT_EQ(contenuto(p), "nuovo");
  EXPECT_TRUE(::GetFileAttributesW(p.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(voci(c.percorso()), "A_1.sim\n");
}

// Another program holds the file: the write waits a little, then says so,
// naming the file; the old file is whole and no temporary file is left.
TEST(FileWin32Test, AFileHeldByAnotherProgramIsNamedAndLeftWhole) {
  cartella_prova c;
  const std::filesystem::path p = c / "A_1.sim";
  ASSERT_TRUE(scrivi_file(p, "vecchio").ok());
  esito e = esito::riuscito();
  std::string d;
  {
    tenuto t(p);
    ASSERT_TRUE(t.ok());
    e = scrivi_file(p, "nuovo");
    d = elimina_file(p);
  }
  ASSERT_FALSE(e.ok());
  EXPECT_NE(e.messaggio().find("A_1.sim: another program holds the file open"), std::string::npos)
      << e.messaggio();
  EXPECT_NE(e.messaggio().find("not replaced"), std::string::npos) << e.messaggio();
  EXPECT_NE(d.find("A_1.sim: another program holds the file open"), std::string::npos) << d;
  EXPECT_EQ(contenuto(p), "vecchio");
  EXPECT_EQ(voci(c.percorso()), "A_1.sim\n");
}

TEST(FileWin32Test, ASetIsNotReplacedWhileOneOfItsFilesIsHeld) {
  cartella_prova c;
  ASSERT_TRUE(scrivi_file(c / "A.dat", "vecchio dat").ok());
  ASSERT_TRUE(scrivi_file(c / "A.sim", "vecchio sim").ok());
  esito e = esito::riuscito();
  {
    tenuto t(c / "A.dat");
    scrittura_insieme s;
    ASSERT_TRUE(s.aggiungi(c / "A.sim", "nuovo sim").ok());
    ASSERT_TRUE(s.aggiungi(c / "A.dat", "nuovo dat").ok());
    e = s.conferma();
  }
  EXPECT_FALSE(e.ok());
  EXPECT_EQ(contenuto(c / "A.dat"), "vecchio dat");
  EXPECT_EQ(voci(c.percorso()), "A.dat\nA.sim\n");
}

TEST(FileWin32Test, AReadOnlyFileIsRefusedAndKept) {
  cartella_prova c;
  const std::filesystem::path p = c / "A_1.dat";
  ASSERT_TRUE(scrivi_file(p, "vecchio").ok());
  ::SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_READONLY);
  const esito e = scrivi_file(p, "nuovo");
  ASSERT_FALSE(e.ok());
  EXPECT_NE(e.messaggio().find("A_1.dat: the file is read-only: not replaced"), std::string::npos)
      << e.messaggio();
  EXPECT_EQ(contenuto(p), "vecchio");
  EXPECT_EQ(voci(c.percorso()), "A_1.dat\n");
}

TEST(FileWin32Test, ReadsRefuseWhatIsNotAFileOnDisk) {
  cartella_prova c;
  std::filesystem::create_directory(c / "cartella");
  ASSERT_TRUE(scrivi_file(c / "testo.txt", "riga\r\n").ok());
  struct caso {
    std::filesystem::path percorso;
    file_letto::stato stato;
    std::string coda;
  };
  const caso casi[] = {
      {c / "testo.txt", file_letto::stato::letto, ""},
      {c / "manca.txt", file_letto::stato::assente, ": No such file or directory"},
      {c / "manca" / "x.txt", file_letto::stato::assente, ": No such file or directory"},
      {c / "cartella", file_letto::stato::fallito, ": is a directory"},
      {c / "NUL", file_letto::stato::fallito, ": is a character device"},
      {c / "con.txt", file_letto::stato::fallito, ": is a character device"},
  };
  for (const caso& k : casi) {
    const file_letto f = leggi_limitato(k.percorso, limite_testo);
    EXPECT_EQ(f.come(), k.stato) << k.percorso;
    if (k.stato == file_letto::stato::letto) {
      EXPECT_EQ(f.byte(), "riga\r\n");
    } else {
      EXPECT_TRUE(f.messaggio().ends_with(k.coda)) << f.messaggio();
    }
  }
}

// A killed run's temporary files (its own names, ".tmp" and six letters or
// digits) go when the directory is held; nothing else does.
TEST(FileWin32Test, TheHoldRemovesAKilledRunsTemporaryFilesOnly) {
  cartella_prova c;
  struct caso {
    const char* nome;
    bool rimosso;
  };
  const caso casi[] = {
      {"A_1.sim.tmpAb12Cd", true},  {"A_1.dat.tmpZZZZZZ", true}, {"A_1.sim.tmpAb12C", false},
      {"B_1.sim.tmpAb12Cd", false}, {"A_1.sim", false},
  };
  for (const caso& k : casi) ASSERT_TRUE(scrivi_file(c / k.nome, "x").ok());
  {
    blocco_cartella b(c.percorso(), {"A_1.sim", "A_1.dat"});
    EXPECT_TRUE(b.preso());
  }
  for (const caso& k : casi) EXPECT_EQ(std::filesystem::exists(c / k.nome), !k.rimosso) << k.nome;
}

// A second run in the same folder (here another thread, which the system
// tells apart as it does another program) waits until the first lets the
// folder go, then holds it; a run in another folder does not wait.
TEST(FileWin32Test, ASecondRunWaitsForTheFirstToLetTheFolderGo) {
  cartella_prova c;
  std::atomic<bool> preso_dal_primo = false;
  std::atomic<bool> lasciato = false;
  std::thread primo([&] {
    blocco_cartella b(c.percorso(), {"A_1.sim"});
    preso_dal_primo = b.preso();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    lasciato = true;
  });
  while (!preso_dal_primo) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  {
    // Another folder is not waited for.
    cartella_prova altra;
    blocco_cartella b(altra.percorso(), {"A_1.sim"});
    EXPECT_TRUE(b.preso());
    EXPECT_FALSE(lasciato);
  }
  bool preso_dal_secondo = false;
  bool dopo = false;
  {
    // The same folder, named another way: its full path decides.
    blocco_cartella b(c.percorso() / ".", {"A_1.sim"});
    preso_dal_secondo = b.preso();
    dopo = lasciato;
  }
  primo.join();
  EXPECT_TRUE(preso_dal_secondo);
  EXPECT_TRUE(dopo);
}

// Readers of one folder go together; a writer waits until the last of them
// lets it go.
TEST(FileWin32Test, ReadersShareTheFolderAndAWriterWaitsForTheLastOfThem) {
  cartella_prova c;
  std::atomic<bool> preso_dal_primo = false;
  std::atomic<bool> basta = false;
  std::atomic<bool> lasciato = false;
  std::thread primo([&] {
    blocco_cartella b(c.percorso(), {}, uso_cartella::lettura);
    preso_dal_primo = b.preso();
    while (!basta) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    lasciato = true;
  });
  while (!preso_dal_primo) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  {
    // The first reader holds on until it is told: this one cannot wait for it.
    blocco_cartella b(c.percorso(), {}, uso_cartella::lettura);
    EXPECT_TRUE(b.preso());
    EXPECT_FALSE(lasciato);
  }
  basta = true;
  bool preso_dallo_scrittore = false;
  bool dopo = false;
  {
    blocco_cartella b(c.percorso(), {});
    preso_dallo_scrittore = b.preso();
    dopo = lasciato;
  }
  primo.join();
  EXPECT_TRUE(preso_dallo_scrittore);
  EXPECT_TRUE(dopo);
}

// A run killed between two renames of a set: whoever holds the folder next,
// reader or writer, puts the new set in place and says so.
TEST(FileWin32Test, TheNextRunCompletesASetAKilledRunLeftHalfReplaced) {
  const std::vector<rinomina> tre = {{"a_linea.dat.tmpAAAAAA", "a_linea.dat"},
                                     {"a_1.sim.tmpBBBBBB", "a_1.sim"},
                                     {"a_1.dat.tmpCCCCCC", "a_1.dat"}};
  struct caso {
    const char* chi;
    uso_cartella uso;
    size_t rinominati;
  };
  const caso casi[] = {
      {"a reader, none renamed", uso_cartella::lettura, 0},
      {"a reader, one renamed", uso_cartella::lettura, 1},
      {"a writer, two renamed", uso_cartella::scrittura, 2},
  };
  for (const caso& k : casi) {
    cartella_prova c;
    ASSERT_TRUE(registra_insieme(c.percorso(), tre).ok());
    for (size_t i = 0; i < tre.size(); ++i) {
      ASSERT_TRUE(
          scrivi_file(c / tre[i].nome, (i < k.rinominati ? "new " : "old ") + tre[i].nome).ok());
      if (i >= k.rinominati) {
        ASSERT_TRUE(scrivi_file(c / tre[i].temporaneo, "new " + tre[i].nome).ok());
      }
    }
    blocco_cartella b(c.percorso(), {}, k.uso);
    EXPECT_TRUE(b.preso()) << k.chi;
    ASSERT_EQ(b.avvisi().size(), 1u) << k.chi;
    EXPECT_NE(b.avvisi()[0].find("a_linea.dat.insieme: a run killed while replacing a_linea.dat, "
                                 "a_1.sim and a_1.dat left them half replaced"),
              std::string::npos)
        << b.avvisi()[0];
    for (const rinomina& x : tre) EXPECT_EQ(contenuto(c / x.nome), "new " + x.nome) << k.chi;
    EXPECT_EQ(voci(c.percorso()), "a_1.dat\na_1.sim\na_linea.dat\n") << k.chi;
  }
}

// Two spellings of one file (another case, a "." in the path) are one file
// by its volume and index; two files are two.
TEST(FileWin32Test, AnOutputIsToldFromAnInputByItsIdentityNotItsSpelling) {
  cartella_prova c;
  ASSERT_TRUE(scrivi_file(c / "A_1.sim", "x").ok());
  ASSERT_TRUE(scrivi_file(c / "B_1.sim", "x").ok());
  struct caso {
    const char* come;
    std::filesystem::path uscita;
    bool stesso;
  };
  const caso casi[] = {
      {"the same spelling", c / "A_1.sim", true},
      {"another case", c / "a_1.SIM", true},
      {"through \".\"", c.percorso() / "." / "A_1.sim", true},
      {"another file", c / "B_1.sim", false},
      {"a file not there yet", c / "C_1.sim", false},
  };
  for (const caso& k : casi) {
    const std::optional<std::string> m = uscita_sovrapposta({c / "A_1.sim"}, {k.uscita});
    EXPECT_EQ(m.has_value(), k.stesso) << k.come;
    if (m) {
      EXPECT_NE(m->find("which this run reads"), std::string::npos) << *m;
    }
  }
  // A file not there yet, named twice: the second write is refused.
  const std::optional<std::string> due = uscita_sovrapposta({}, {c / "C_1.sim", c / "C_1.sim"});
  ASSERT_TRUE(due.has_value());
  EXPECT_NE(due->find("which this run also writes"), std::string::npos) << *due;
}

// A scenario name with letters beyond ASCII names its files as given: the
// texts named "Città_…" are found and the three binary files named so.
TEST(FileWin32Test, AScenarioNameBeyondAsciiNamesItsFilesAsGiven) {
  cartella_prova c;
  const std::string cartella = in_utf8(c.percorso().native());
  std::ostringstream out, err;
  const char* esporta[] = {"scenario", "export", cartella.c_str()};
  ASSERT_EQ(esegui_scenario(3, esporta, out, err), 0) << err.str();
  const nomi_file portati = nomi_per(scenario_portato, treno_portato);
  const nomi_file nuovi = nomi_per("Città", treno_portato);
  std::filesystem::rename(c / portati.linea_txt, c.percorso() / in_utf16(nuovi.linea_txt));
  std::filesystem::rename(c / portati.treno_txt, c.percorso() / in_utf16(nuovi.treno_txt));
  for (const char* comando : {"check", "compile"}) {
    const char* riga[] = {"scenario", comando, cartella.c_str(), "--name", "Città"};
    EXPECT_EQ(esegui_scenario(5, riga, out, err), 0) << comando << ": " << err.str();
  }
  for (const std::string& f :
       {nuovi.linea_txt, nuovi.treno_txt, nuovi.linea_dat, nuovi.sim, nuovi.dat})
    EXPECT_TRUE(std::filesystem::exists(c.percorso() / in_utf16(f))) << f;
  EXPECT_NE(out.str().find("wrote " + cartella + "\\" + nuovi.sim), std::string::npos) << out.str();
}
