// Crash consistency of both programs: each run is killed at each of its
// writes, renames and unlinks in turn (tests/iniezione/arresto_al_passo.cpp,
// preloaded), and then run again normally. At the kill every file the run
// writes is a complete version of it, the old one or a new one, whatever the
// order the run writes them in; a reader that comes next finds the binary
// files one whole set, old or new (a set the kill left half replaced is
// completed from the record the run left); after the next run every file is
// the new one and no temporary file is left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "driver/avvio.h"
#include "driver/blocco_cartella.h"
#include "driver/insieme_in_corso.h"
#include "driver/nomi_file.h"
#include "driver/stato_uscita.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "support/cartella_temporanea.h"

namespace {

const nomi_file nomi = nomi_per(scenario_portato, treno_portato);
const std::string svg = std::string(scenario_portato) + "_" + treno_portato + ".svg";

struct fine_corsa {
  bool uccisa;  // by SIGKILL
  int stato;    // exit status otherwise
};

// Runs a program from / on the directory, with no display and no standard
// streams, the shim preloaded with the given settings.
fine_corsa esegui(const std::string& programma, const std::vector<std::string>& argomenti,
                  const std::vector<std::string>& ambiente) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::unsetenv("DISPLAY");
    for (const std::string& a : ambiente) ::putenv(const_cast<char*>(a.c_str()));
    // A sanitized program accepts a preloaded library ahead of its runtime.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string opzioni = std::string(asan != nullptr ? asan : "") +
                                (asan != nullptr && *asan != '\0' ? ":" : "") +
                                "verify_asan_link_order=0";
    ::setenv("ASAN_OPTIONS", opzioni.c_str(), 1);
    if (::chdir("/") != 0) ::_exit(126);
    const int nulla = ::open("/dev/null", O_RDWR);
    ::dup2(nulla, 0);
    ::dup2(nulla, 1);
    ::dup2(nulla, 2);
    std::vector<char*> argv{const_cast<char*>(programma.c_str())};
    for (const std::string& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(programma.c_str(), argv.data());
    ::_exit(127);
  }
  int stato = 0;
  ::waitpid(pid, &stato, 0);
  if (WIFSIGNALED(stato)) return {WTERMSIG(stato) == SIGKILL, -1};
  return {false, WIFEXITED(stato) ? WEXITSTATUS(stato) : -1};
}

std::string vecchio(const std::string& nome) {
  return "older " + nome + "\r\n";
}

// One program at work in a directory.
struct caso {
  const char* nome;  // of the test
  const char* etichetta;
  std::function<void(const std::filesystem::path&)> prepara;  // the state before the run
  std::function<std::string(const std::filesystem::path&)> programma;
  std::function<std::vector<std::string>(const std::filesystem::path&)> argomenti;
  std::vector<std::string> uscite;  // the files the run writes (or deletes)
  // Complete versions a file may hold while the run is under way, besides
  // its old one and the one the run ends with.
  std::map<std::string, std::string> intermedi;
  // The files the run replaces as one set: a reader finds them all old or
  // all new.
  std::vector<std::string> insieme = {};
};

// The state a directory is in: every file's content, or none.
using stato_cartella = std::map<std::string, std::optional<std::string>>;

stato_cartella fotografia(const std::filesystem::path& c, const std::vector<std::string>& nomi_) {
  stato_cartella s;
  for (const std::string& n : nomi_) {
    s[n] = std::filesystem::is_regular_file(std::filesystem::symlink_status(c / n))
               ? std::optional<std::string>(leggi_tutto(c / n))
               : std::nullopt;
  }
  return s;
}

std::string come_testo(const std::optional<std::string>& v) {
  if (!v) return "(none)";
  return v->size() > 40 ? std::to_string(v->size()) + " bytes" : "\"" + *v + "\"";
}

std::vector<std::string> righe(const std::string& testo) {
  std::vector<std::string> r;
  size_t inizio = 0;
  for (size_t fine; (fine = testo.find('\n', inizio)) != std::string::npos; inizio = fine + 1)
    r.push_back(testo.substr(inizio, fine - inizio));
  return r;
}

void copia_programma(const std::filesystem::path& c) {
  std::filesystem::copy_file(std::filesystem::path(CARTELLA_ESEGUIBILI) / "compattatore",
                             c / "compattatore", std::filesystem::copy_options::overwrite_existing);
}

std::string scenario(const std::filesystem::path&) {
  return std::string(CARTELLA_ESEGUIBILI) + "/scenario";
}

// The compiled files of the carried scenario, made once.
const std::map<std::string, std::string>& compilati() {
  static const std::map<std::string, std::string> file = [] {
    cartella_temporanea c;
    scrivi_tutto(c / nomi.linea_txt, dati_linea());
    scrivi_tutto(c / nomi.treno_txt, dati_treno());
    esegui(scenario(c.percorso()), {"compile", c.percorso().string()}, {});
    std::map<std::string, std::string> f;
    for (const std::string& n : {nomi.linea_dat, nomi.sim, nomi.dat}) f[n] = leggi_tutto(c / n);
    return f;
  }();
  return file;
}

std::vector<caso> casi() {
  const std::vector<std::string> binari = {nomi.linea_dat, nomi.sim, nomi.dat};
  const std::vector<std::string> testi = {nomi.linea_txt, nomi.treno_txt};
  return {
      {"CompattatoreOverAnOlderRun",
       "compattatore over an older run and a killed one",
       [](const std::filesystem::path& c) {
         copia_programma(c);
         for (const std::string& n : nomi_di_una_corsa(nomi)) scrivi_tutto(c / n, vecchio(n));
         scrivi_tutto(c / (nomi.sim + ".tmpOLD123"), "left by a killed run");
       },
       [](const std::filesystem::path& c) { return (c / "compattatore").string(); },
       [](const std::filesystem::path&) { return std::vector<std::string>{}; },
       nomi_di_una_corsa(nomi),
       {{nomi.linea_txt, dati_linea()}, {nomi.treno_txt, dati_treno()}},
       binari},
      {"CompattatoreInAnEmptyDirectory",
       "compattatore in an empty directory",
       copia_programma,
       [](const std::filesystem::path& c) { return (c / "compattatore").string(); },
       [](const std::filesystem::path&) { return std::vector<std::string>{}; },
       nomi_di_una_corsa(nomi),
       {{nomi.linea_txt, dati_linea()}, {nomi.treno_txt, dati_treno()}},
       binari},
      {"CompileOverOlderFiles",
       "compile over older binary files",
       [](const std::filesystem::path& c) {
         scrivi_tutto(c / nomi.linea_txt, dati_linea());
         scrivi_tutto(c / nomi.treno_txt, dati_treno());
         for (const std::string& n : {nomi.linea_dat, nomi.sim, nomi.dat})
           scrivi_tutto(c / n, vecchio(n));
         scrivi_tutto(c / (nomi.dat + ".tmpOLD123"), "left by a killed run");
       },
       scenario,
       [](const std::filesystem::path& c) {
         return std::vector<std::string>{"compile", c.string()};
       },
       {nomi.linea_dat, nomi.sim, nomi.dat, nomi.linea_txt, nomi.treno_txt},
       {},
       binari},
      {"ExportOverOlderTexts",
       "export over older texts",
       [](const std::filesystem::path& c) {
         for (const std::string& n : {nomi.linea_txt, nomi.treno_txt})
           scrivi_tutto(c / n, vecchio(n));
         scrivi_tutto(c / (nomi.linea_txt + ".tmpOLD123"), "left by a killed run");
       },
       scenario,
       [](const std::filesystem::path& c) {
         return std::vector<std::string>{"export", "--force", c.string()};
       },
       {nomi.linea_txt, nomi.treno_txt},
       {}},
      {"PlotOverAnOlderDrawing",
       "plot over an older drawing",
       [](const std::filesystem::path& c) {
         for (const auto& [n, contenuto] : compilati()) scrivi_tutto(c / n, contenuto);
         scrivi_tutto(c / svg, vecchio(svg));
         scrivi_tutto(c / (svg + ".tmpOLD123"), "left by a killed run");
       },
       scenario,
       [](const std::filesystem::path& c) {
         return std::vector<std::string>{"plot", c.string()};
       },
       {svg, nomi.linea_dat, nomi.sim, nomi.dat},
       {}},
  };
}

class CoerenzaDopoArresto : public ::testing::TestWithParam<size_t> {};

}  // namespace

TEST_P(CoerenzaDopoArresto, EveryFileIsWholeAtEveryKillAndTheNextRunLeavesNoTemporaryFile) {
  const caso k = casi()[GetParam()];
  SCOPED_TRACE(k.etichetta);
  const std::string preload = "LD_PRELOAD=" + std::string(LIBRERIA_ARRESTO);

  // A whole run, its calls listed: what the directory holds before and after.
  cartella_temporanea riferimento, registro;
  k.prepara(riferimento.percorso());
  const stato_cartella prima = fotografia(riferimento.percorso(), k.uscite);
  const std::string elenco_prima = elenco(riferimento.percorso());
  const std::string file_registro = "ARRESTO_REGISTRO=" + (registro / "chiamate").string();
  const fine_corsa intera = esegui(k.programma(riferimento.percorso()),
                                   k.argomenti(riferimento.percorso()), {preload, file_registro});
  ASSERT_FALSE(intera.uccisa);
  ASSERT_EQ(intera.stato, uscita_riuscita);
  const stato_cartella dopo = fotografia(riferimento.percorso(), k.uscite);
  const std::string elenco_dopo = elenco(riferimento.percorso());
  const std::vector<std::string> chiamate = righe(leggi_tutto(registro / "chiamate"));
  // Each file the run changed was put in place by a rename, which the shim saw.
  for (const std::string& n : k.uscite) {
    if (!dopo.at(n) || dopo.at(n) == prima.at(n)) continue;
    EXPECT_TRUE(std::any_of(chiamate.begin(), chiamate.end(), [&](const std::string& r) {
      return r.rfind("rename ", 0) == 0 && r.size() > n.size() &&
             r.compare(r.size() - n.size() - 1, n.size() + 1, "/" + n) == 0;
    })) << n;
  }

  for (size_t passo = 1; passo <= chiamate.size(); ++passo) {
    SCOPED_TRACE("killed at call " + std::to_string(passo) + ": " + chiamate[passo - 1]);
    cartella_temporanea c;
    k.prepara(c.percorso());
    const fine_corsa uccisa = esegui(k.programma(c.percorso()), k.argomenti(c.percorso()),
                                     {preload, "ARRESTO_PASSO=" + std::to_string(passo)});
    ASSERT_TRUE(uccisa.uccisa) << "ended with " << uccisa.stato;

    // Each file holds a complete version, whichever files the run had got to.
    const stato_cartella ora = fotografia(c.percorso(), k.uscite);
    for (const std::string& n : k.uscite) {
      std::set<std::optional<std::string>> ammessi = {prima.at(n), dopo.at(n)};
      if (k.intermedi.count(n) != 0) ammessi.insert(k.intermedi.at(n));
      EXPECT_EQ(ammessi.count(ora.at(n)), 1u) << n << " holds " << come_testo(ora.at(n));
    }
    // Nothing else but what was there, the run's temporary files and the
    // record of its set.
    const std::string record = k.insieme.empty() ? "" : nome_insieme(k.insieme.front());
    for (const auto& e : std::filesystem::directory_iterator(c.percorso())) {
      const std::string v = e.path().filename().string();
      const bool della_corsa = std::any_of(k.uscite.begin(), k.uscite.end(), [&](const auto& n) {
        return v == n || temporaneo_di(v, n);
      });
      const bool del_record = !record.empty() && (v == record || temporaneo_di(v, record));
      EXPECT_TRUE(della_corsa || del_record || elenco_prima.find(v + "\n") != std::string::npos)
          << v;
    }

    // A reader next finds one whole set: the old, or the new one completed.
    if (!k.insieme.empty()) {
      esegui(scenario(c.percorso()), {"view", c.percorso().string(), "-o", "-"}, {});
      const stato_cartella letto = fotografia(c.percorso(), k.insieme);
      const auto tutti = [&](const stato_cartella& s) {
        return std::all_of(k.insieme.begin(), k.insieme.end(),
                           [&](const std::string& n) { return letto.at(n) == s.at(n); });
      };
      EXPECT_TRUE(tutti(prima) || tutti(dopo)) << "a mixed set: " << [&] {
        std::string r;
        for (const std::string& n : k.insieme)
          r += n + (letto.at(n) == dopo.at(n) ? " new; " : " old; ");
        return r;
      }();
      EXPECT_FALSE(std::filesystem::exists(c / record));
    }

    // The next run ends as a run from the start would.
    const fine_corsa seguente = esegui(k.programma(c.percorso()), k.argomenti(c.percorso()), {});
    ASSERT_FALSE(seguente.uccisa);
    EXPECT_EQ(seguente.stato, uscita_riuscita);
    EXPECT_EQ(elenco(c.percorso()), elenco_dopo);
    const stato_cartella finale = fotografia(c.percorso(), k.uscite);
    for (const std::string& n : k.uscite) {
      EXPECT_TRUE(finale.at(n) == dopo.at(n)) << n << " holds " << come_testo(finale.at(n));
    }
  }
}

namespace {

std::string nome_del_caso(const ::testing::TestParamInfo<size_t>& p) {
  return casi()[p.param].nome;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(EachProgram, CoerenzaDopoArresto,
                         ::testing::Range(size_t{0}, casi().size()), nome_del_caso);
