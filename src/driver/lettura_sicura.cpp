#include "driver/lettura_sicura.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "driver/natura_file.h"

namespace {

long lettura_di_sistema(int fd, void* dati, unsigned long n) {
  return ::read(fd, dati, n);
}

funzione_lettura chiamata_lettura = lettura_di_sistema;

// A path that does not exist, as a missing text is told apart from one that
// cannot be read.
bool assenza(int numero) {
  return numero == ENOENT || numero == ENOTDIR;
}

file_letto errore_di_sistema(const std::string& nome, int numero) {
  std::string m = nome + ": " + std::strerror(numero);
  return assenza(numero) ? file_letto::assente(std::move(m)) : file_letto::fallito(std::move(m));
}

file_letto non_regolare(const std::string& nome, mode_t modo) {
  return file_letto::fallito(nome + ": is " + natura_file(modo));
}

file_letto troppo_grande(const std::string& nome, const limite_lettura& limite) {
  return file_letto::fallito(nome + ": over " + std::to_string(limite.byte) + " bytes, the most " +
                             limite.genere + " can hold");
}

class descrittore {
 public:
  explicit descrittore(int fd) : fd_(fd) {}
  ~descrittore() {
    if (fd_ >= 0) ::close(fd_);
  }
  descrittore(const descrittore&) = delete;
  descrittore& operator=(const descrittore&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

void imposta_lettura(funzione_lettura f) {
  chiamata_lettura = f != nullptr ? f : lettura_di_sistema;
}

file_letto leggi_limitato(const std::filesystem::path& percorso, const limite_lettura& limite) {
  const std::string nome = percorso.string();
  // Looked at before it is opened: a device is never opened at all.
  struct stat s {};
  if (::stat(nome.c_str(), &s) != 0) return errore_di_sistema(nome, errno);
  if (!S_ISREG(s.st_mode)) return non_regolare(nome, s.st_mode);

  // Opened without waiting, and looked at again through the descriptor: the
  // path may have been replaced in between.
  const descrittore f(::open(nome.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (f.fd() < 0) return errore_di_sistema(nome, errno);
  if (::fstat(f.fd(), &s) != 0) return errore_di_sistema(nome, errno);
  if (!S_ISREG(s.st_mode)) return non_regolare(nome, s.st_mode);
  if (static_cast<uint64_t>(s.st_size) > limite.byte) return troppo_grande(nome, limite);
  if (::fcntl(f.fd(), F_SETFL, 0) != 0) return errore_di_sistema(nome, errno);

  // One byte more than the size says, to see a file that grows while it is
  // read (or one, like those of /proc, whose size says nothing).
  std::string byte(static_cast<size_t>(s.st_size) + 1, '\0');
  size_t letti = 0;
  for (;;) {
    if (letti == byte.size()) {
      if (letti > limite.byte) return troppo_grande(nome, limite);
      byte.resize(static_cast<size_t>(std::min<uint64_t>(2 * byte.size(), limite.byte + 1)));
    }
    const long n = chiamata_lettura(f.fd(), byte.data() + letti, byte.size() - letti);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errore_di_sistema(nome, errno);
    }
    if (n == 0) break;
    letti += static_cast<size_t>(n);
    if (letti > limite.byte) return troppo_grande(nome, limite);
  }
  byte.resize(letti);
  return file_letto::letto(std::move(byte));
}
