// The lines of a written text: every line must end with CR LF.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The lines without their CR LF. A text whose last line lacks its CR LF, or
// with a lone CR or LF, fails the test that reads it.
inline std::vector<std::string> righe_di(const std::string& testo) {
  std::vector<std::string> righe;
  size_t inizio = 0;
  while (inizio < testo.size()) {
    const size_t fine = testo.find("\r\n", inizio);
    if (fine == std::string::npos) {
      ADD_FAILURE() << "last line without CR LF: " << testo.substr(inizio);
      break;
    }
    righe.push_back(testo.substr(inizio, fine - inizio));
    inizio = fine + 2;
  }
  for (const auto& r : righe) {
    if (r.find_first_of("\r\n") != std::string::npos) ADD_FAILURE() << "lone CR or LF in: " << r;
  }
  return righe;
}
