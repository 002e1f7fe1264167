#include "driver/scrittura_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

long scrittura_di_sistema(int fd, const void* dati, unsigned long n) {
  return ::write(fd, dati, n);
}

funzione_scrittura scrittura = scrittura_di_sistema;

std::string motivo(int numero) {
  return std::strerror(numero);
}

mode_t permessi_nuovi_file() {
  // Files get the permissions a plain create would give them.
  const mode_t maschera = ::umask(0);
  ::umask(maschera);
  return 0666 & ~maschera;
}

}  // namespace

void imposta_scrittura(funzione_scrittura f) {
  scrittura = f != nullptr ? f : scrittura_di_sistema;
}

esito scrivi_file(const std::filesystem::path& percorso, std::string_view contenuto) {
  const std::string nome = percorso.string();
  std::filesystem::path modello_temporaneo = percorso;
  modello_temporaneo += ".tmpXXXXXX";
  std::string temporaneo = modello_temporaneo.string();

  const int fd = ::mkstemp(temporaneo.data());
  if (fd < 0) return esito::fallito(nome + ": " + motivo(errno));

  auto abbandona = [&](int numero) {
    ::close(fd);
    ::unlink(temporaneo.c_str());
    return esito::fallito(nome + ": " + motivo(numero));
  };

  if (::fchmod(fd, permessi_nuovi_file()) != 0) return abbandona(errno);
  const char* dati = contenuto.data();
  size_t restano = contenuto.size();
  while (restano > 0) {
    const long scritti = scrittura(fd, dati, restano);
    if (scritti < 0) {
      if (errno == EINTR) continue;
      return abbandona(errno);
    }
    if (scritti == 0) return abbandona(ENOSPC);
    dati += scritti;
    restano -= static_cast<size_t>(scritti);
  }
  if (::close(fd) != 0) {
    const int numero = errno;
    ::unlink(temporaneo.c_str());
    return esito::fallito(nome + ": " + motivo(numero));
  }
  if (::rename(temporaneo.c_str(), nome.c_str()) != 0) {
    const int numero = errno;
    ::unlink(temporaneo.c_str());
    return esito::fallito(nome + ": " + motivo(numero));
  }
  return esito::riuscito();
}
