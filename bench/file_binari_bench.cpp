// The encoders of the three binary files, for routes of growing length: the
// plan of the line geometry file grows with every metre, the cells with
// every 50 m, the table not at all.
#include <benchmark/benchmark.h>

#include "output/file_binari.h"

namespace {

// A model of the given route length whose plan is filled as a compiled
// route's is: two whole-number points, then doubles to the end.
modello modello_lungo(int32_t lunghezza) {
  modello m;
  m.j = 1;
  dimensiona(m, lunghezza);
  for (int coordinata = 0; coordinata < 2; ++coordinata) {
    m.tracciato.metti_intero(0, coordinata, 0);
    m.tracciato.metti_intero(1, coordinata, static_cast<int16_t>(coordinata));
    for (int32_t metro = 2; metro <= m.tracciato.ultimo_metro(); ++metro)
      m.tracciato.metti_doppio(metro, coordinata, metro * 0.5);
  }
  return m;
}

void lunghezze(benchmark::internal::Benchmark* b) {
  for (int l : {10000, 100000, 217000, 1000000}) b->Arg(l);
}

void BM_codifica_tracciato(benchmark::State& s) {
  const modello m = modello_lungo(static_cast<int32_t>(s.range(0)));
  size_t byte = 0;
  for (auto _ : s) {
    const std::string f = codifica_tracciato(m);
    byte = f.size();
    benchmark::DoNotOptimize(f.data());
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * byte));
}
BENCHMARK(BM_codifica_tracciato)->Apply(lunghezze)->Unit(benchmark::kMillisecond);

void BM_codifica_celle(benchmark::State& s) {
  const modello m = modello_lungo(static_cast<int32_t>(s.range(0)));
  for (auto _ : s) {
    const std::string f = codifica_celle(m);
    benchmark::DoNotOptimize(f.data());
  }
}
BENCHMARK(BM_codifica_celle)->Apply(lunghezze)->Unit(benchmark::kMicrosecond);

void BM_codifica_tabella(benchmark::State& s) {
  modello m;
  for (auto _ : s) {
    const std::string f = codifica_tabella(m);
    benchmark::DoNotOptimize(f.data());
  }
}
BENCHMARK(BM_codifica_tabella)->Unit(benchmark::kMicrosecond);

}  // namespace
