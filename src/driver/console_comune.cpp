/*
 * Converts between UTF-8 byte strings and paths through char8_t strings, so no locale is involved
 * either way.
 */
#include "driver/console.h"

std::filesystem::path percorso_utf8(const std::string& argomento) {
  return std::filesystem::path(std::u8string(argomento.begin(), argomento.end()));
}

std::string testo_percorso(const std::filesystem::path& percorso) {
  const std::u8string u = percorso.u8string();
  return std::string(u.begin(), u.end());
}
