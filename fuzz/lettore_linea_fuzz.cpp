// Any line text, followed by the carried service text, through the whole
// build: nothing may crash or touch memory outside the model. The first byte
// of an input chooses whether the plan is asked for (odd: j = 1), the rest is
// the text: the plan of a long route costs tens of times the rest of the
// build under the sanitizers, so inputs without it keep the search fast.
#include <cstddef>
#include <cstdint>
#include <string>

#include "compila_in_memoria.h"
#include "sources/dati_treno.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  static const std::string treno = dati_treno();
  if (n == 0) return 0;
  const int32_t j = dati[0] & 1;
  compila_in_memoria(std::string(reinterpret_cast<const char*>(dati) + 1, n - 1), treno, j);
  return 0;
}
