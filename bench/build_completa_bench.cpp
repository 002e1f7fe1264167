// The whole run of the carried scenario and each of its steps: the five
// writers, the compiler, the completion pass with the integrity codes, the
// encoders and the files. Then the build function with its encoders for
// routes of growing length, up to the longest the line text allows
// (1000000 m).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "compiler/codici_gara.h"
#include "compiler/compila_scenario.h"
#include "compiler/completamento.h"
#include "compiler/memorizza_dati.h"
#include "conta_byte.h"
#include "driver/avvio.h"
#include "output/file_binari.h"
#include "output/file_uscita.h"
#include "sources/dati_linea.h"
#include "sources/dati_note.h"
#include "sources/dati_rallentamenti.h"
#include "sources/dati_scheda.h"
#include "sources/dati_treno.h"

namespace {

// A fresh directory for one benchmark, removed afterwards.
class cartella_misure {
 public:
  cartella_misure() {
    std::string modello = (std::filesystem::temp_directory_path() / "misure_XXXXXX").string();
    percorso_ = ::mkdtemp(modello.data());
  }
  ~cartella_misure() { std::filesystem::remove_all(percorso_); }
  const std::filesystem::path& percorso() const { return percorso_; }

 private:
  std::filesystem::path percorso_;
};

modello modello_nominato(int32_t j) {
  modello m;
  m.nome_scenario = scenario_portato;
  m.numero_treno = treno_portato;
  m.j = j;
  return m;
}

fonte_in_memoria testi(const std::string& linea, const std::string& treno) {
  fonte_in_memoria f;
  f.metti(testo_sorgente::linea, linea);
  f.metti(testo_sorgente::treno, treno);
  return f;
}

// The carried scenario compiled, as the pass and the encoders find it.
modello compilato() {
  modello m = modello_nominato(1);
  fonte_in_memoria f = testi(dati_linea(), dati_treno());
  memorizza_dati(m, f);
  return m;
}

// The run of the program without the process: texts and documents written,
// compiled, binary files written.
void BM_avvio(benchmark::State& s) {
  cartella_misure c;
  std::ostringstream uscita;
  auto f = finestra_console(uscita);
  for (auto _ : s) {
    const esito_avvio e = avvio(*f, c.percorso());
    if (e.stato != 0) s.SkipWithError(e.messaggio.c_str());
  }
}
BENCHMARK(BM_avvio)->Unit(benchmark::kMillisecond);

void BM_scrittori(benchmark::State& s) {
  for (auto _ : s) {
    for (std::string (*scrittore)() :
         {dati_linea, dati_treno, dati_note, dati_rallentamenti, dati_scheda}) {
      const std::string t = scrittore();
      benchmark::DoNotOptimize(t.data());
    }
  }
}
BENCHMARK(BM_scrittori)->Unit(benchmark::kMicrosecond);

void BM_memorizza_dati(benchmark::State& s) {
  const std::string linea = dati_linea();
  const std::string treno = dati_treno();
  for (auto _ : s) {
    modello m = modello_nominato(static_cast<int32_t>(s.range(0)));
    fonte_in_memoria f = testi(linea, treno);
    memorizza_dati(m, f);
    if (m.codice_errore != 0) s.SkipWithError("the carried texts recorded a fault");
  }
}
BENCHMARK(BM_memorizza_dati)->ArgName("j")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_completamento_e_codici(benchmark::State& s) {
  const modello base = compilato();
  for (auto _ : s) {
    s.PauseTiming();
    modello m = base;
    s.ResumeTiming();
    completa_codici(m);
    benchmark::DoNotOptimize(timbra_codici_gara(m));
  }
}
BENCHMARK(BM_completamento_e_codici)->Unit(benchmark::kMicrosecond);

void BM_codifica_tre_file(benchmark::State& s) {
  const modello m = compilato();
  for (auto _ : s) {
    for (const file_uscita& f : file_del_build)
      benchmark::DoNotOptimize(codifica_in_conta(f.metti, m));
  }
}
BENCHMARK(BM_codifica_tre_file)->Unit(benchmark::kMillisecond);

// A line text of the given length with a gradient, curves to the end of the
// route and a name board, and a service text with its general values and
// one station and one signal.
std::string linea_lunga(int32_t lunghezza) {
  std::string t = "     \r\n[generale]\r\nlunghezza percorso, " + std::to_string(lunghezza) +
                  "\r\n[pendenze]\r\npendenza, 500, -7\r\n[curve]\r\n";
  for (int32_t x = 1000; x + 2000 < lunghezza; x += 4000)
    t += (x / 4000 % 2 ? "curvas3, " : "curvad2, ") + std::to_string(x) + ", 2000\r\n";
  return t + "[cartelli]\r\ncartello indicatore, 600, (ALVENA)\r\n[fine]\r\n                \r\n";
}

const char* treno_breve =
    "[generale]\r\nnumero vetture, 5\r\npercentuale massa frenata, 120\r\nsabbia, 1\r\n"
    "orologio, 17 48 30\r\naderenza, 0, 1\r\n[vel_limite]\r\nvelocita, 0, 100\r\n"
    "[stazioni]\r\nstazione, 500, 2, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 17, 48, 30, ALVENA\r\n"
    "[segnali]\r\nsegnale, 2000, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0\r\n[fine]\r\n";

// The build function and the encoding of every file it gives, without the
// disk.
void BM_build_per_lunghezza(benchmark::State& s) {
  const std::string linea = linea_lunga(static_cast<int32_t>(s.range(0)));
  for (auto _ : s) {
    fonte_in_memoria f = testi(linea, treno_breve);
    const esito_compilazione e = compila_scenario({scenario_portato, treno_portato, 1}, f);
    if (e.come != fine_build::completata || e.m.codice_errore != 0)
      s.SkipWithError("the long route did not compile cleanly");
    for (const file_uscita* file : e.file)
      benchmark::DoNotOptimize(codifica_in_conta(file->metti, e.m));
  }
  s.SetComplexityN(s.range(0));
}
BENCHMARK(BM_build_per_lunghezza)
    ->ArgName("metri")
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(217000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
