/*
 * Sets the console's output to UTF-8 and rebuilds the arguments from the wide command line, each
 * one converted to UTF-8.
 */
#include "driver/console.h"
#include "driver/sistema_win32.h"
// clang-format off: shellapi.h needs windows.h (above) before it.
#include <shellapi.h>
// clang-format on

void prepara_console() {
  ::SetConsoleOutputCP(CP_UTF8);
}

std::vector<std::string> argomenti_utf8(int argc, char** argv) {
  int n = 0;
  wchar_t** largo = ::CommandLineToArgvW(::GetCommandLineW(), &n);
  // Falls back to the narrow argv, unchanged, when the wide line cannot be split.
  if (largo == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> r;
  for (int i = 0; i < n; ++i) r.push_back(in_utf8(largo[i]));
  ::LocalFree(largo);
  return r;
}
