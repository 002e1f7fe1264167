// Feeds any bytes to the decoder of every binary file of a build and, as the
// author tool's dump does, prints whatever one accepts as text and as JSON:
// none may read outside its buffer or crash, and whatever one accepts must
// encode back to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mostra_file.h"
#include "output/file_binari.h"
#include "output/file_uscita.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  const std::string_view byte(reinterpret_cast<const char*>(dati), n);
  for (const file_uscita& f : file_del_build) {
    modello m;
    if (f.decodifica(byte, m)) continue;
    if (in_memoria(f.metti, m) != byte) std::abort();
    testo_di(f.genere, m);
    json_di(f.genere, m).dump(2);
  }
  return 0;
}
