#include "leggi_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

std::optional<std::string> leggi_file(const std::filesystem::path& percorso, std::string& errore) {
  std::error_code ec;
  if (std::filesystem::is_directory(percorso, ec)) {
    errore = percorso.string() + ": is a directory";
    return std::nullopt;
  }
  std::ifstream in(percorso, std::ios::binary);
  if (!in) {
    errore = percorso.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string byte((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    errore = percorso.string() + ": read error";
    return std::nullopt;
  }
  return byte;
}
