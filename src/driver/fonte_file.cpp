#include "driver/fonte_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

fonte_file::fonte_file(std::filesystem::path linea, std::filesystem::path treno, bool conserva)
    : linea_(std::move(linea)), treno_(std::move(treno)), conserva_(conserva) {}

const std::filesystem::path& fonte_file::percorso(testo_sorgente quale) const {
  return quale == testo_sorgente::linea ? linea_ : treno_;
}

std::optional<std::string> fonte_file::leggi(testo_sorgente quale) {
  const std::filesystem::path& p = percorso(quale);
  std::error_code ec;
  if (!std::filesystem::exists(p, ec)) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    if (guasto_.ok()) guasto_ = esito::fallito(p.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::string testo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (guasto_.ok()) guasto_ = esito::fallito(p.string() + ": read error");
    return std::nullopt;
  }
  return testo;
}

void fonte_file::elimina(testo_sorgente quale) {
  if (conserva_) return;
  const std::filesystem::path& p = percorso(quale);
  std::error_code ec;
  std::filesystem::remove(p, ec);
  if (ec && guasto_.ok()) guasto_ = esito::fallito(p.string() + ": " + ec.message());
}
