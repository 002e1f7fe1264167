// A write that fails half-way for one file only, as on a full disk: given to
// imposta_scrittura, it writes the first half of what the first write to that
// file's temporary file asks, then fails with ENOSPC; every other file is
// written normally. The file is named by disco_pieno_per().
#pragma once

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

// The name of the file whose write fails (its temporary file is the name
// followed by ".tmp" and a suffix); empty: none.
inline std::string& disco_pieno_per() {
  static std::string nome;
  return nome;
}

inline std::string nome_del_descrittore(int fd) {
  char collegamento[4096];
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(proc.c_str(), collegamento, sizeof collegamento);
  if (n <= 0) return "";
  return std::filesystem::path(std::string(collegamento, static_cast<size_t>(n)))
      .filename()
      .string();
}

inline long disco_pieno(int fd, const void* dati, unsigned long n) {
  if (disco_pieno_per().empty() ||
      nome_del_descrittore(fd).rfind(disco_pieno_per() + ".tmp", 0) != 0) {
    return ::write(fd, dati, n);
  }
  static bool scritta_la_meta = false;
  scritta_la_meta = !scritta_la_meta;
  if (scritta_la_meta) return ::write(fd, dati, n / 2);
  errno = ENOSPC;
  return -1;
}
