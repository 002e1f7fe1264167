// Feeds any bytes to the three decoders of the binary files: none may read
// outside its buffer, and whatever one accepts must encode back to the very
// same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "output/file_binari.h"
#include "output/lettura_binari.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  const std::string_view byte(reinterpret_cast<const char*>(dati), n);
  modello m;
  if (const lettura<tabella_voci> t = leggi_tabella(byte); t.ok()) {
    m.tabella = t.valore();
    if (codifica_tabella(m) != byte) std::abort();
  }
  if (const lettura<std::vector<cella>> c = leggi_celle(byte); c.ok()) {
    m.celle = c.valore();
    if (codifica_celle(m) != byte) std::abort();
  }
  if (const lettura<tracciato_piano> p = leggi_tracciato(byte); p.ok()) {
    m.tracciato = p.valore();
    if (codifica_tracciato(m) != byte) std::abort();
  }
  return 0;
}
