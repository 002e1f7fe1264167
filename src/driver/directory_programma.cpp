#include "driver/directory_programma.h"

#include <system_error>

std::filesystem::path directory_programma() {
  std::error_code ec;
  const std::filesystem::path eseguibile = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return eseguibile.parent_path();
  // No exception when the current directory is gone either: "." then.
  const std::filesystem::path qui = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path(".") : qui;
}
