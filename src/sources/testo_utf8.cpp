/*
 * Turns single-byte Windows-1252 text into UTF-8. Each byte maps to one character, with bytes 0x80
 * to 0x9F going through the table, and metti_utf8 encodes that character. testo_visibile runs the
 * same mapping one byte at a time, after first escaping the quote, the backslash and the bytes a
 * terminal would act on or cannot show.
 */
#include "sources/testo_utf8.h"

#include <cstdint>

namespace {

// Characters of the bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr char32_t zona_80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Every character passed here is below 0x10000, so at most three bytes are written. Byte 0xC0, for
// one, becomes C3 80.
void metti_utf8(std::string& r, char32_t c) {
  if (c < 0x80) {
    r.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    r.push_back(static_cast<char>(0xC0 | (c >> 6)));
    r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    r.push_back(static_cast<char>(0xE0 | (c >> 12)));
    r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string da_cp1252(std::string_view testo) {
  std::string r;
  r.reserve(testo.size());
  for (char ch : testo) {
    const uint8_t b = static_cast<uint8_t>(ch);
    char32_t c = b;
    if (b >= 0x80 && b < 0xA0) c = zona_80[b - 0x80] != 0 ? zona_80[b - 0x80] : 0xFFFD;
    metti_utf8(r, c);
  }
  return r;
}

std::string testo_visibile(std::string_view testo) {
  static constexpr char cifre[] = "0123456789abcdef";
  std::string r;
  r.reserve(testo.size());
  for (char ch : testo) {
    const uint8_t b = static_cast<uint8_t>(ch);
    if (ch == '\\' || ch == '"') {
      r += '\\';
      r += ch;
    } else if (b < 0x20 || b == 0x7F || (b >= 0x80 && b < 0xA0 && zona_80[b - 0x80] == 0)) {
      r += "\\x";
      r += cifre[b >> 4];
      r += cifre[b & 0xF];
    } else {
      r += da_cp1252(std::string_view(&ch, 1));
    }
  }
  return r;
}
