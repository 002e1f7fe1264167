#include "driver/console.h"

// A POSIX system hands the program its bytes as they are.
void prepara_console() {}

std::vector<std::string> argomenti_utf8(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}
