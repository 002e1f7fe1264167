// Writing a file through a temporary file and a rename, at the sizes of the
// three binary files of the carried scenario and of the longest route.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "driver/scrittura_file.h"

namespace {

void BM_scrivi_file(benchmark::State& s) {
  std::string modello = (std::filesystem::temp_directory_path() / "misure_XXXXXX").string();
  const std::filesystem::path cartella = ::mkdtemp(modello.data());
  const std::string contenuto(static_cast<size_t>(s.range(0)), 'x');
  for (auto _ : s) {
    if (!scrivi_file(cartella / "file.dat", contenuto).ok()) s.SkipWithError("write failed");
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations()) * s.range(0));
  std::filesystem::remove_all(cartella);
}
// Table, cells and line geometry of the carried route; line geometry of the
// longest route.
BENCHMARK(BM_scrivi_file)
    ->Arg(3600)
    ->Arg(67215)
    ->Arg(4479964)
    ->Arg(20139964)
    ->Unit(benchmark::kMillisecond);

}  // namespace
