#include "driver/scrittura_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "driver/insieme_in_corso.h"
#include "driver/natura_file.h"
#include "driver/nomi_file.h"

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

// What stands at the path: the regular file to be replaced (its status),
// nothing to keep (no file, or a link that is replaced), or the refusal.
struct bersaglio {
  std::optional<struct stat> sostituito;
  std::optional<std::string> rifiuto;
};

bersaglio esamina(const std::string& nome) {
  struct stat s {};
  if (::lstat(nome.c_str(), &s) != 0) return {};  // nothing there, or mkstemp says why
  if (S_ISREG(s.st_mode)) return {s, std::nullopt};
  // The system's own refusal, as a rename over a directory gives it.
  if (S_ISDIR(s.st_mode)) return {std::nullopt, nome + ": " + motivo(EISDIR)};
  if (!S_ISLNK(s.st_mode)) {
    return {std::nullopt,
            nome + ": is " + natura_file(s.st_mode) + ", not a regular file: not replaced"};
  }
  struct stat meta {};
  if (::stat(nome.c_str(), &meta) != 0 || S_ISREG(meta.st_mode)) return {};
  return {std::nullopt, nome + ": is a link to " + natura_file(meta.st_mode) +
                            ", not a regular file: not replaced"};
}

// An owner the runner may not give, or one this system cannot name.
bool proprietario_negato(int numero) {
  return numero == EPERM || numero == EINVAL;
}

// The replaced file's owner and group where the runner may give them, then
// its mode; the set-user and set-group bits only with the owner and group
// kept. 0 or the error.
int conserva(int fd, const struct stat& s) {
  bool stessi = true;
  if (::fchown(fd, s.st_uid, s.st_gid) != 0) {
    if (!proprietario_negato(errno)) return errno;
    stessi = false;
    if (::fchown(fd, static_cast<uid_t>(-1), s.st_gid) != 0 && !proprietario_negato(errno))
      return errno;
  }
  const mode_t modo = s.st_mode & (stessi ? 07777 : 0777);
  return ::fchmod(fd, modo) == 0 ? 0 : errno;
}

}  // namespace

void imposta_scrittura(funzione_scrittura f) {
  scrittura = f != nullptr ? f : scrittura_di_sistema;
}

namespace {

// Writes each piece it is given to the file, whole; after a failure it
// keeps the error and writes no more.
class scarico_file final : public destinazione_byte {
 public:
  explicit scarico_file(int fd) : fd_(fd) {}
  void ricevi(std::string_view pezzo) override {
    const char* dati = pezzo.data();
    size_t restano = pezzo.size();
    while (errore_ == 0 && restano > 0) {
      const long scritti = scrittura(fd_, dati, restano);
      if (scritti < 0) {
        if (errno != EINTR) errore_ = errno;
        continue;
      }
      if (scritti == 0) errore_ = ENOSPC;
      dati += scritti;
      restano -= static_cast<size_t>(scritti);
      scritti_ += static_cast<uint64_t>(scritti);
    }
  }
  int errore() const { return errore_; }
  uint64_t scritti() const { return scritti_; }

 private:
  int fd_;
  int errore_ = 0;
  uint64_t scritti_ = 0;
};

// The content the producer makes, whole, in a temporary file beside the
// target; on success its name is in `temporaneo`, on failure nothing is left.
//
// With the size known, the file's room is taken first: where the file system
// delays giving blocks to written data, a rename over an existing file would
// otherwise give them and start writing them out inside the rename, which
// for a file of megabytes costs more than the whole build. Where room cannot
// be taken so, the writes go on as they would without it.
esito scrivi_temporaneo(const std::filesystem::path& percorso, const produttore& produci,
                        uint64_t byte_previsti, std::string& temporaneo) {
  const std::string nome = percorso.string();
  if (const std::string m = motivo_nome_non_windows(percorso.filename().string()); !m.empty())
    return esito::fallito(nome + ": " + m + ": not written");
  const bersaglio b = esamina(nome);
  if (b.rifiuto) return esito::fallito(*b.rifiuto);

  std::filesystem::path modello_temporaneo = percorso;
  modello_temporaneo += std::string(suffisso_temporaneo) + "XXXXXX";
  temporaneo = modello_temporaneo.string();

  const int fd = ::mkstemp(temporaneo.data());
  if (fd < 0) return esito::fallito(nome + ": " + motivo(errno));

  auto abbandona = [&](int numero) {
    ::close(fd);
    ::unlink(temporaneo.c_str());
    return esito::fallito(nome + ": " + motivo(numero));
  };

  if (b.sostituito) {
    if (const int numero = conserva(fd, *b.sostituito); numero != 0) return abbandona(numero);
  } else if (::fchmod(fd, permessi_nuovi_file()) != 0) {
    return abbandona(errno);
  }
  const bool riservato =
      byte_previsti > 0 && ::fallocate(fd, 0, 0, static_cast<off_t>(byte_previsti)) == 0;
  scarico_file scarico(fd);
  produci(scarico);
  if (scarico.errore() != 0) return abbandona(scarico.errore());
  // A producer that made fewer bytes than foreseen leaves no room behind.
  if (riservato && scarico.scritti() < byte_previsti &&
      ::ftruncate(fd, static_cast<off_t>(scarico.scritti())) != 0) {
    return abbandona(errno);
  }
  if (::close(fd) != 0) {
    const int numero = errno;
    ::unlink(temporaneo.c_str());
    return esito::fallito(nome + ": " + motivo(numero));
  }
  return esito::riuscito();
}

// A content held whole, as one piece.
produttore tutto(std::string_view contenuto) {
  return [contenuto](destinazione_byte& d) { d.ricevi(contenuto); };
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
  if (esito e = scrivi_temporaneo(percorso, tutto(contenuto), contenuto.size(), temporaneo);
      !e.ok())
    return e;
  return sostituisci(temporaneo, percorso);
}

scrittura_insieme::~scrittura_insieme() {
  for (const preparato& p : file_) ::unlink(p.temporaneo.c_str());
}

esito scrittura_insieme::aggiungi(const std::filesystem::path& percorso,
                                  std::string_view contenuto) {
  return aggiungi(percorso, tutto(contenuto), contenuto.size());
}

esito scrittura_insieme::aggiungi(const std::filesystem::path& percorso, const produttore& produci,
                                  uint64_t byte_previsti) {
  std::string temporaneo;
  esito e = scrivi_temporaneo(percorso, produci, byte_previsti, temporaneo);
  if (e.ok()) file_.push_back({percorso, temporaneo});
  return e;
}

esito scrittura_insieme::conferma() {
  // Two files or more in one directory: the record lets the next run finish
  // the renames should this one be killed between them.
  const std::filesystem::path cartella = file_.empty() ? "" : file_.front().percorso.parent_path();
  std::vector<rinomina> registro;
  for (const preparato& p : file_) {
    registro.push_back(
        {std::filesystem::path(p.temporaneo).filename().string(), p.percorso.filename().string()});
    if (p.percorso.parent_path() != cartella) registro.clear();
    if (registro.empty()) break;
  }
  if (registro.size() < 2) registro.clear();
  if (!registro.empty()) {
    if (esito e = registra_insieme(cartella, registro); !e.ok()) return e;
  }
  esito e = esito::riuscito();
  while (e.ok() && !file_.empty()) {
    const preparato p = file_.front();
    file_.erase(file_.begin());
    e = sostituisci(p.temporaneo, p.percorso);
  }
  if (!registro.empty()) chiudi_insieme(cartella, registro);
  return e;
}

std::string elimina_file(const std::filesystem::path& percorso) {
  if (::unlink(percorso.c_str()) != 0 && errno != ENOENT)
    return percorso.string() + ": " + std::strerror(errno);
  return "";
}
