// The language server as an author types: the diagnostics of both texts
// after a one-character edit of the carried line text (a gradient's value,
// changed and changed back), at the carried route length and with the route
// length set to the longest a line text allows. The aims: a median under
// 20 ms at the carried length and under 200 ms at 1000000 m (counter
// `obiettivo_ms`), and the process under 50 MB (counter `picco_MB`, the
// whole benchmark process's peak, so an upper bound of the server's).
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "lsp/server.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "sources/testo_utf8.h"

namespace {

using nlohmann::json;

const std::string uri_linea = "file:///misure/Alvena_Brisco2_linea.txt";
const std::string uri_treno = "file:///misure/Alvena_Brisco2_57291-.txt";

// The carried line text with its route length set to `metri`.
std::string linea_lunga(int64_t metri) {
  std::string t = da_cp1252(dati_linea());
  const std::string chiave = "lunghezza percorso,";
  const size_t i = t.find(chiave);
  const size_t fine = t.find('\r', i);
  return t.replace(i, fine - i, chiave + "    " + std::to_string(metri));
}

// The peak of the process's resident memory, in MB (Linux).
double picco_mb() {
  std::ifstream f("/proc/self/status");
  std::string riga;
  while (std::getline(f, riga)) {
    if (riga.rfind("VmHWM:", 0) == 0) return std::stod(riga.substr(6)) / 1024.0;
  }
  return 0;
}

json messaggio(const std::string& metodo, json parametri, int id = 0) {
  json m = {{"jsonrpc", "2.0"}, {"method", metodo}, {"params", std::move(parametri)}};
  if (id > 0) m["id"] = id;
  return m;
}

void BM_lsp_diagnostiche_dopo_modifica(benchmark::State& s) {
  size_t pubblicati = 0;
  server_lsp server(
      [&](const json& m) {
        if (m.value("method", "") == "textDocument/publishDiagnostics") ++pubblicati;
      },
      "misure");
  server.ricevi(messaggio("initialize", {{"capabilities", json::object()}}, 1).dump());
  server.ricevi(messaggio("initialized", json::object()).dump());
  for (const auto& [uri, testo] : {std::pair{uri_linea, linea_lunga(s.range(0))},
                                   std::pair{uri_treno, da_cp1252(dati_treno())}}) {
    server.ricevi(
        messaggio("textDocument/didOpen",
                  {{"textDocument",
                    {{"uri", uri}, {"languageId", "plaintext"}, {"version", 1}, {"text", testo}}}})
            .dump());
  }
  server.pubblica_in_sospeso();
  int versione = 1;
  for (auto _ : s) {
    ++versione;
    // Line 12, "pendenza  , 500    , -7": its last character.
    const json modifica = {{"range",
                            {{"start", {{"line", 11}, {"character", 22}}},
                             {"end", {{"line", 11}, {"character", 23}}}}},
                           {"text", versione % 2 ? "7" : "8"}};
    server.ricevi(messaggio("textDocument/didChange",
                            {{"textDocument", {{"uri", uri_linea}, {"version", versione}}},
                             {"contentChanges", json::array({modifica})}})
                      .dump());
    server.pubblica_in_sospeso();
  }
  if (pubblicati < 2) s.SkipWithError("no diagnostics published");
  s.counters["obiettivo_ms"] = s.range(0) > 217000 ? 200 : 20;
  s.counters["picco_MB"] = picco_mb();
}
BENCHMARK(BM_lsp_diagnostiche_dopo_modifica)
    ->ArgName("metri")
    ->Arg(217000)
    ->Arg(1000000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
