// Any service text after the carried line text, through the whole build.
// The plan is not asked for: the service text does not reach it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "compila_in_memoria.h"
#include "sources/dati_linea.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  static const std::string linea = dati_linea();
  compila_in_memoria(linea, std::string(reinterpret_cast<const char*>(dati), n), 0);
  return 0;
}
