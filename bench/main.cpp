// The benchmark program. Besides the benchmarks it can write the two carried
// source texts into a directory (--testi DIR), which a run of the compiler
// deletes, so that a copy of all eight files of a run can be timed beside it,
// and time whole runs of two commands in turns (--coppie, bench/esecuzioni.h).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <iostream>

#include "driver/nomi_file.h"
#include "driver/scrittura_file.h"
#include "esecuzioni.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "sources/scenario_portato.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--testi") == 0) {
    const std::filesystem::path cartella = argv[2];
    const nomi_file n = nomi_per(scenario_portato, treno_portato);
    for (const esito& e : {scrivi_file(cartella / n.linea_txt, dati_linea()),
                           scrivi_file(cartella / n.treno_txt, dati_treno())}) {
      if (!e.ok()) {
        std::cerr << "misure: " << e.messaggio() << "\n";
        return 1;
      }
    }
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--coppie") == 0) {
    const int stato = misura_coppie(argc, argv);
    if (stato == 2) {
      std::cerr << "misure: --coppie N LABEL_A LABEL_B -- COMMAND_A... -- COMMAND_B...\n";
    }
    return stato;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
