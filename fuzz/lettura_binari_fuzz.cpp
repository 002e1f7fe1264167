// Feeds any bytes to the three decoders of the binary files and, as the
// author tool's dump does, prints whatever one accepts as text and as JSON:
// none may read outside its buffer or crash, and whatever one accepts must
// encode back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mostra_json.h"
#include "mostra_testo.h"
#include "output/file_binari.h"
#include "output/lettura_binari.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  const std::string_view byte(reinterpret_cast<const char*>(dati), n);
  modello m;
  if (const lettura<tabella_voci> t = leggi_tabella(byte); t.ok()) {
    m.tabella = t.valore();
    if (codifica_tabella(m) != byte) std::abort();
    testo_tabella(t.valore());
    json_tabella(t.valore()).dump(2);
  }
  if (const lettura<std::vector<cella>> c = leggi_celle(byte); c.ok()) {
    m.celle = c.valore();
    if (codifica_celle(m) != byte) std::abort();
    testo_celle(c.valore());
    json_celle(c.valore()).dump(2);
  }
  if (const lettura<tracciato_piano> p = leggi_tracciato(byte); p.ok()) {
    m.tracciato = p.valore();
    if (codifica_tracciato(m) != byte) std::abort();
    testo_tracciato(p.valore());
    json_tracciato(p.valore()).dump(2);
  }
  return 0;
}
