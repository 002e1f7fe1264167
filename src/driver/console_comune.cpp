#include "driver/console.h"

std::filesystem::path percorso_utf8(const std::string& argomento) {
  return std::filesystem::path(std::u8string(argomento.begin(), argomento.end()));
}
