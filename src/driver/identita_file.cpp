// The POSIX side of identita_file.h: stat's device and inode, the link
// followed.
#include "driver/identita_file.h"

#include <sys/stat.h>

#include <cerrno>

identita_letta identita_di_file(const std::filesystem::path& percorso) {
  struct stat s {};
  if (::stat(percorso.c_str(), &s) == 0)
    return {
        identita_file{static_cast<std::uint64_t>(s.st_dev), static_cast<std::uint64_t>(s.st_ino)},
        false};
  return {std::nullopt, errno == ENOENT};
}
