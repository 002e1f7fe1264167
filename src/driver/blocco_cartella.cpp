#include "driver/blocco_cartella.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace {

constexpr std::chrono::milliseconds pausa_tra_tentativi{10};

// Waits for the lock; false when the wait ran out or the file system has no
// locks.
bool attendi(int fd) {
  const auto fine = std::chrono::steady_clock::now() + attesa_blocco;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return false;
    if (std::chrono::steady_clock::now() >= fine) return false;
    std::this_thread::sleep_for(pausa_tra_tentativi);
  }
}

void rimuovi_temporanei(int fd, const std::vector<std::string>& nomi) {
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
  for (const std::string& voce : da_rimuovere) ::unlinkat(fd, voce.c_str(), 0);
}

}  // namespace

blocco_cartella::blocco_cartella(const std::filesystem::path& cartella,
                                 const std::vector<std::string>& nomi) {
  const std::filesystem::path dove = cartella.empty() ? "." : cartella;
  const int fd = ::open(dove.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  presa_ = fd;
  preso_ = attendi(fd);
  if (preso_) rimuovi_temporanei(fd, nomi);
}

blocco_cartella::~blocco_cartella() {
  rilascia();
}

void blocco_cartella::rilascia() {
  if (presa_ >= 0) ::close(static_cast<int>(presa_));
  presa_ = -1;
  preso_ = false;
}
