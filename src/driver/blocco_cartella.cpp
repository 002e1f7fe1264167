#include "driver/blocco_cartella.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "driver/insieme_in_corso.h"
#include "driver/scrittura_file.h"

namespace {

constexpr std::chrono::milliseconds pausa_tra_tentativi{10};

// The characters mkstemp puts in place of the six X.
bool di_mkstemp(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Waits for the lock; false when the wait ran out or the file system has no
// locks.
bool attendi(int fd, int come = LOCK_EX) {
  const auto fine = std::chrono::steady_clock::now() + attesa_blocco;
  for (;;) {
    if (::flock(fd, come | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return false;
    if (std::chrono::steady_clock::now() >= fine) return false;
    std::this_thread::sleep_for(pausa_tra_tentativi);
  }
}

void rimuovi_temporanei(int fd, const std::vector<std::string>& nomi,
                        const std::filesystem::path& cartella, std::vector<std::string>& avvisi) {
  const int copia = ::dup(fd);
  if (copia < 0) return;
  DIR* d = ::fdopendir(copia);
  if (d == nullptr) {
    ::close(copia);
    return;
  }
  // Collected first: the directory is not changed while it is read.
  std::vector<std::string> da_rimuovere;
  while (const dirent* e = ::readdir(d)) {
    const std::string voce = e->d_name;
    for (const std::string& nome : nomi) {
      if (!temporaneo_di(voce, nome)) continue;
      struct stat s {};
      if (::fstatat(fd, voce.c_str(), &s, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(s.st_mode))
        da_rimuovere.push_back(voce);
      break;
    }
  }
  ::closedir(d);
  // What cannot be removed is left: the run's own writes say what is wrong.
  // In name order, as they are said.
  std::sort(da_rimuovere.begin(), da_rimuovere.end());
  for (const std::string& voce : da_rimuovere) {
    if (::unlinkat(fd, voce.c_str(), 0) == 0)
      avvisi.push_back((cartella / voce).string() +
                       ": removed, a temporary file a killed run left");
  }
}

}  // namespace

bool temporaneo_di(const std::string& voce, const std::string& nome) {
  const std::string inizio = nome + std::string(suffisso_temporaneo);
  if (voce.size() != inizio.size() + 6 || voce.compare(0, inizio.size(), inizio) != 0) return false;
  for (size_t i = inizio.size(); i < voce.size(); ++i)
    if (!di_mkstemp(voce[i])) return false;
  return true;
}

std::vector<std::string> nomi_di_una_corsa(const nomi_file& n) {
  std::vector<std::string> r = {n.linea_txt, n.treno_txt, n.note, n.rallentamenti, n.scheda};
  for (const file_uscita& f : file_del_build) r.push_back(n.di(f));
  return r;
}

blocco_cartella::blocco_cartella(const std::filesystem::path& cartella,
                                 const std::vector<std::string>& nomi, uso_cartella uso) {
  const std::filesystem::path dove = cartella.empty() ? "." : cartella;
  fd_ = ::open(dove.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  if (uso == uso_cartella::lettura) {
    preso_ = attendi(fd_, LOCK_SH);
    // Alone for a moment, to complete what a killed run left half replaced.
    if (preso_ && insieme_da_completare(fd_)) {
      if (attendi(fd_, LOCK_EX)) avvisi_ = completa_insiemi(fd_, cartella);
      // A lock changed is let go first: it is taken again either way.
      preso_ = attendi(fd_, LOCK_SH);
    }
    return;
  }
  preso_ = attendi(fd_);
  if (!preso_) return;
  avvisi_ = completa_insiemi(fd_, cartella);
  rimuovi_temporanei(fd_, nomi, cartella, avvisi_);
}

blocco_cartella::~blocco_cartella() {
  rilascia();
}

void blocco_cartella::rilascia() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  preso_ = false;
}
