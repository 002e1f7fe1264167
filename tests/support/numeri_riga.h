// The whole numbers of a line of a written text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Signs included, in order of the line: a "-" right before digits belongs to
// the number.
inline std::vector<int32_t> numeri_di(const std::string& riga) {
  std::vector<int32_t> numeri;
  size_t i = 0;
  while (i < riga.size()) {
    if (riga[i] < '0' || riga[i] > '9') {
      ++i;
      continue;
    }
    const bool negativo = i > 0 && riga[i - 1] == '-';
    int32_t n = 0;
    while (i < riga.size() && riga[i] >= '0' && riga[i] <= '9') n = n * 10 + (riga[i++] - '0');
    numeri.push_back(negativo ? -n : n);
  }
  return numeri;
}
