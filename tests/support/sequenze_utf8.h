// Finds text that was written as UTF-8 instead of one byte per character.
#pragma once

#include <string>

// The offset of the first well-formed UTF-8 sequence of two or more bytes, or
// npos. A single-byte text holds one only by accident of two or more
// consecutive bytes of 80 hexadecimal or above.
inline size_t prima_sequenza_utf8(const std::string& testo) {
  for (size_t i = 0; i < testo.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(testo[i]);
    size_t seguito = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      seguito = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      seguito = 2;
    } else if (b >= 0xF0 && b <= 0xF4) {
      seguito = 3;
    } else {
      continue;
    }
    if (i + seguito >= testo.size()) continue;
    bool completa = true;
    for (size_t k = 1; k <= seguito; ++k) {
      const unsigned char c = static_cast<unsigned char>(testo[i + k]);
      if (c < 0x80 || c > 0xBF) completa = false;
    }
    if (completa) return i;
  }
  return std::string::npos;
}
