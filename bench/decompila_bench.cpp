// The decompiler on the carried scenario, beside its compile: the texts
// recovered from the compiled model, with and without the plan, and the
// check that compiles them again and compares.
#include <benchmark/benchmark.h>

#include <variant>

#include "compiler/codici_gara.h"
#include "compiler/completamento.h"
#include "compiler/memorizza_dati.h"
#include "decompiler/decompila.h"
#include "decompiler/verifica.h"
#include "driver/avvio.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"

namespace {

// Compiles, runs the completion pass and then stamps the integrity codes, in that order, so the
// model holds what a whole build would leave.
modello compilato_intero(int32_t j) {
  modello m;
  m.nome_scenario = scenario_portato;
  m.numero_treno = treno_portato;
  m.j = j;
  fonte_in_memoria f;
  f.metti(testo_sorgente::linea, dati_linea());
  f.metti(testo_sorgente::treno, dati_treno());
  memorizza_dati(m, f);
  completa_codici(m);
  timbra_codici_gara(m);
  return m;
}

file_compilati file_di(const modello& m) {
  return {m.tabella, m.celle, m.j != 0 ? &m.tracciato : nullptr, m.nome_scenario, m.numero_treno};
}

void BM_decompila(benchmark::State& s) {
  const modello m = compilato_intero(static_cast<int32_t>(s.range(0)));
  for (auto _ : s) {
    const auto r = decompila(file_di(m));
    if (!std::holds_alternative<testi_ricostruiti>(r)) s.SkipWithError("refused");
    benchmark::DoNotOptimize(&r);
  }
}
BENCHMARK(BM_decompila)->ArgName("j")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_decompila_e_verifica(benchmark::State& s) {
  const modello m = compilato_intero(static_cast<int32_t>(s.range(0)));
  for (auto _ : s) {
    const auto r = decompila(file_di(m));
    // The loop stops on a refusal, since std::get on the wrong alternative would throw.
    if (!std::holds_alternative<testi_ricostruiti>(r)) {
      s.SkipWithError("refused");
      break;
    }
    // A mismatch marks the run as failed but timing goes on.
    if (!verifica_ricostruzione(file_di(m), std::get<testi_ricostruiti>(r)).esatto) {
      s.SkipWithError("not an exact round trip");
    }
  }
}
BENCHMARK(BM_decompila_e_verifica)->ArgName("j")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
