#include "driver/directory_programma.h"

#include <system_error>

std::filesystem::path directory_programma() {
  std::error_code ec;
  const std::filesystem::path eseguibile = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path();
  return eseguibile.parent_path();
}
