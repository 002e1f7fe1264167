// Any byte stream from an editor through the language server: the framing,
// the JSON, the dispatch of every method, the open texts' edits and their
// check. The seeds are whole sessions over the carried texts.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "lsp/server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(dati), n));
  std::ostringstream out;
  esegui_server_lsp(in, out, "fuzz");
  return 0;
}
