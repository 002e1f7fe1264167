// A command line run by bash, its standard output and standard error caught
// together, as a terminal would show them.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct esito_shell {
  int stato;
  std::string uscita;
};

inline esito_shell esegui_shell(const std::string& comando) {
  const std::string riga = "bash -c '" + [&] {
    std::string r;
    for (const char c : comando) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r;
  }() + "' 2>&1 </dev/null";
  FILE* p = ::popen(riga.c_str(), "r");
  std::string uscita;
  char blocco[4096];
  size_t n;
  while ((n = std::fread(blocco, 1, sizeof blocco, p)) > 0) uscita.append(blocco, n);
  const int stato = ::pclose(p);
  return {WIFEXITED(stato) ? WEXITSTATUS(stato) : -1, uscita};
}
