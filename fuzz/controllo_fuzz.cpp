// Any pair of texts through `check`: the build heard by the check's judge,
// read on past every stop, and the findings made of it. The input is split
// at its first NUL byte: the line text before it, the service text after it
// (the carried service text when there is none).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check/controllo.h"
#include "sources/dati_treno.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  static const std::string treno_portato = dati_treno();
  const std::string_view testo(reinterpret_cast<const char*>(dati), n);
  const size_t taglio = testo.find('\0');
  const std::string linea(testo.substr(0, taglio));
  const std::string treno =
      taglio == std::string_view::npos ? treno_portato : std::string(testo.substr(taglio + 1));
  controlla_testi_letti({"L.txt", linea}, {"S.txt", treno}, "F", "1");
  return 0;
}
