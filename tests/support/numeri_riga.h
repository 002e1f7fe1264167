// The whole numbers of a line of a written text.
#pragma once

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

// Signs included, in order of the line.
inline std::vector<int32_t> numeri_di(const std::string& riga) {
  static const std::regex numero(R"(-?\d+)");
  std::vector<int32_t> numeri;
  for (auto it = std::sregex_iterator(riga.begin(), riga.end(), numero);
       it != std::sregex_iterator(); ++it) {
    numeri.push_back(std::stoi(it->str()));
  }
  return numeri;
}
