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

namespace {

// The content, whole, in a temporary file beside the target; on success its
// name is in `temporaneo`, on failure nothing is left.
esito scrivi_temporaneo(const std::filesystem::path& percorso, std::string_view contenuto,
                        std::string& temporaneo) {
  const std::string nome = percorso.string();
  std::filesystem::path modello_temporaneo = percorso;
  modello_temporaneo += ".tmpXXXXXX";
  temporaneo = modello_temporaneo.string();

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
  return esito::riuscito();
}

// The temporary file takes the target's place; on failure it is removed.
esito sostituisci(const std::string& temporaneo, const std::filesystem::path& percorso) {
  const std::string nome = percorso.string();
  if (::rename(temporaneo.c_str(), nome.c_str()) != 0) {
    const int numero = errno;
    ::unlink(temporaneo.c_str());
    return esito::fallito(nome + ": " + motivo(numero));
  }
  return esito::riuscito();
}

}  // namespace

esito scrivi_file(const std::filesystem::path& percorso, std::string_view contenuto) {
  std::string temporaneo;
  if (esito e = scrivi_temporaneo(percorso, contenuto, temporaneo); !e.ok()) return e;
  return sostituisci(temporaneo, percorso);
}

scrittura_insieme::~scrittura_insieme() {
  for (const preparato& p : file_) ::unlink(p.temporaneo.c_str());
}

esito scrittura_insieme::aggiungi(const std::filesystem::path& percorso,
                                  std::string_view contenuto) {
  std::string temporaneo;
  esito e = scrivi_temporaneo(percorso, contenuto, temporaneo);
  if (e.ok()) file_.push_back({percorso, temporaneo});
  return e;
}

esito scrittura_insieme::conferma() {
  // A directory in a target's place would refuse its rename after the
  // earlier ones had gone through: it is found before any.
  for (const preparato& p : file_) {
    struct stat s;
    if (::lstat(p.percorso.c_str(), &s) == 0 && S_ISDIR(s.st_mode)) {
      return esito::fallito(p.percorso.string() + ": " + motivo(EISDIR));
    }
  }
  while (!file_.empty()) {
    const preparato p = file_.front();
    file_.erase(file_.begin());
    if (esito e = sostituisci(p.temporaneo, p.percorso); !e.ok()) return e;
  }
  return esito::riuscito();
}
