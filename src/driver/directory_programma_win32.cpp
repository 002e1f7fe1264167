#include <windows.h>

#include <string>

#include "driver/directory_programma.h"

// The wide name, so that a folder named with any letters is found whole.
std::filesystem::path directory_programma() {
  std::wstring nome(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, nome.data(), static_cast<DWORD>(nome.size()));
    if (n == 0) return ".";
    if (n < nome.size()) {
      nome.resize(n);
      return std::filesystem::path(nome).parent_path();
    }
    nome.resize(nome.size() * 2);
  }
}
