// The POSIX side of cartella_sistema.h: readdir, lstat, rename and unlink,
// each a call the crash-consistency test can stop the program at.
#include "driver/cartella_sistema.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

std::vector<std::string> file_regolari(const std::filesystem::path& cartella) {
  std::vector<std::string> r;
  const std::filesystem::path dove = cartella.empty() ? "." : cartella;
  DIR* d = ::opendir(dove.c_str());
  if (d == nullptr) return r;
  while (const dirent* e = ::readdir(d)) {
    struct stat s {};
    if (::lstat((dove / e->d_name).c_str(), &s) == 0 && S_ISREG(s.st_mode))
      r.emplace_back(e->d_name);
  }
  ::closedir(d);
  std::sort(r.begin(), r.end());
  return r;
}

std::string rinomina_su(const std::filesystem::path& da, const std::filesystem::path& a) {
  if (::rename(da.c_str(), a.c_str()) == 0) return "";
  return std::strerror(errno);
}

bool rimuovi_file(const std::filesystem::path& percorso) {
  return ::unlink(percorso.c_str()) == 0;
}
