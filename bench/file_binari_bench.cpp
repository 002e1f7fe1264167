// The encoders of the three binary files, for routes of growing length: the
// plan of the line geometry file grows with every metre, the cells with
// every 50 m, the table not at all.
#include <benchmark/benchmark.h>

#include "conta_byte.h"
#include "output/file_binari.h"

namespace {

// A model of the given route length whose plan is laid as a compiled
// route's is: two whole-number points, then a curve every 4 km to the end.
modello modello_lungo(int32_t lunghezza) {
  modello m;
  m.j = 1;
  dimensiona(m, lunghezza);
  m.tracciato.inizia();
  int32_t x = 2;
  for (; x + 4000 <= m.tracciato.ultimo_metro() - 2; x += 4000) {
    m.tracciato.posa(x, x + 1999, 0.0);
    m.tracciato.posa(x + 2000, x + 3999, 0.0002);
  }
  m.tracciato.posa(x, m.tracciato.ultimo_metro() - 2, 0.0);
  return m;
}

void lunghezze(benchmark::internal::Benchmark* b) {
  for (int l : {10000, 100000, 217000, 1000000}) b->Arg(l);
}

void BM_codifica_tracciato(benchmark::State& s) {
  const modello m = modello_lungo(static_cast<int32_t>(s.range(0)));
  size_t byte = 0;
  for (auto _ : s) {
    byte = codifica_in_conta(metti_tracciato, m);
    benchmark::DoNotOptimize(byte);
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * byte));
}
BENCHMARK(BM_codifica_tracciato)->Apply(lunghezze)->Unit(benchmark::kMillisecond);

void BM_codifica_celle(benchmark::State& s) {
  const modello m = modello_lungo(static_cast<int32_t>(s.range(0)));
  for (auto _ : s) {
    benchmark::DoNotOptimize(codifica_in_conta(metti_celle, m));
  }
}
BENCHMARK(BM_codifica_celle)->Apply(lunghezze)->Unit(benchmark::kMicrosecond);

void BM_codifica_tabella(benchmark::State& s) {
  modello m;
  for (auto _ : s) {
    benchmark::DoNotOptimize(codifica_in_conta(metti_tabella, m));
  }
}
BENCHMARK(BM_codifica_tabella)->Unit(benchmark::kMicrosecond);

}  // namespace
