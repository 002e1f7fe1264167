// The check of an author's texts: the carried scenario, and line texts as
// large as the reader takes (4 MiB) of three shapes: entries the compiler
// places, short lines it passes over, and misspelt keywords, each a finding.
// The aim: each 4 MiB text checked in under a second, as the check is one
// build heard by its judge and each line is judged once.
#include <benchmark/benchmark.h>

#include <string>

#include "check/controllo.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "sources/scenario_portato.h"

namespace {

constexpr size_t quattro_mib = 4 * 1024 * 1024;

// A line text of the given shape, grown to 4 MiB: `riga(k)` is its k-th line.
template <class Riga>
std::string linea_grande(Riga riga) {
  std::string t = "[generale]\r\nlunghezza percorso, 1000000\r\n[pendenze]\r\n";
  for (int k = 0; t.size() < quattro_mib - 64; ++k) t += riga(k) + "\r\n";
  return t + "[fine]\r\n \r\n";
}

void misura(benchmark::State& s, const std::string& linea, const std::string& treno) {
  size_t trovati = 0;
  for (auto _ : s) {
    const std::vector<rilievo> r = controlla_testi_letti({"linea.txt", linea}, {"treno.txt", treno},
                                                         scenario_portato, treno_portato);
    trovati = r.size();
    benchmark::DoNotOptimize(r.data());
  }
  s.counters["findings"] = static_cast<double>(trovati);
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * (linea.size() + treno.size())));
}

void BM_controllo_portato(benchmark::State& s) {
  misura(s, dati_linea(), dati_treno());
}
BENCHMARK(BM_controllo_portato)->Unit(benchmark::kMillisecond);

const std::string treno_breve = "[generale]\r\nnumero vetture, 5\r\n[fine]\r\n";

void BM_controllo_4_mib_di_voci(benchmark::State& s) {
  static const std::string t = linea_grande([](int k) {
    return "pendenza, " + std::to_string(k % 900000) + ", " + std::to_string(k % 7);
  });
  misura(s, t, treno_breve);
}
BENCHMARK(BM_controllo_4_mib_di_voci)->Unit(benchmark::kMillisecond);

void BM_controllo_4_mib_di_righe_brevi(benchmark::State& s) {
  static const std::string t = linea_grande([](int) { return std::string("- x"); });
  misura(s, t, treno_breve);
}
BENCHMARK(BM_controllo_4_mib_di_righe_brevi)->Unit(benchmark::kMillisecond);

void BM_controllo_4_mib_di_errori(benchmark::State& s) {
  static const std::string t =
      linea_grande([](int k) { return "pendneza, " + std::to_string(k) + ", 5"; });
  misura(s, t, treno_breve);
}
BENCHMARK(BM_controllo_4_mib_di_errori)->Unit(benchmark::kMillisecond);

}  // namespace
