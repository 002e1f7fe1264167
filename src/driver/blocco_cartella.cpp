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

#include "driver/console.h"
#include "driver/insieme_in_corso.h"

namespace {

constexpr std::chrono::milliseconds pausa_tra_tentativi{10};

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
      avvisi.push_back(testo_percorso(cartella / voce) +
                       ": removed, a temporary file a killed run left");
  }
}

}  // namespace

struct blocco_cartella::presa {
  int fd;
};

blocco_cartella::blocco_cartella(const std::filesystem::path& cartella,
                                 const std::vector<std::string>& nomi, uso_cartella uso) {
  const std::filesystem::path dove = cartella.empty() ? "." : cartella;
  const int fd = ::open(dove.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  presa_ = std::make_unique<presa>(presa{fd});
  if (uso == uso_cartella::lettura) {
    preso_ = attendi(fd, LOCK_SH);
    // Alone for a moment, to complete what a killed run left half replaced.
    if (preso_ && insieme_da_completare(cartella)) {
      if (attendi(fd, LOCK_EX)) avvisi_ = completa_insiemi(cartella);
      // A lock changed is let go first: it is taken again either way.
      preso_ = attendi(fd, LOCK_SH);
    }
    return;
  }
  preso_ = attendi(fd);
  if (!preso_) return;
  avvisi_ = completa_insiemi(cartella);
  rimuovi_temporanei(fd, nomi, cartella, avvisi_);
}

blocco_cartella::~blocco_cartella() {
  rilascia();
}

void blocco_cartella::rilascia() {
  if (presa_) ::close(presa_->fd);
  presa_.reset();
  preso_ = false;
}
