// The Windows side of the one conversion to Windows-1252 (testo_cp1252.h),
// where there is no iconv: the code page's own table, with the choices of
// the POSIX side (glibc's iconv) kept byte for byte: the five bytes the code
// page leaves undefined and the C1 controls hold no character, and a
// malformed sequence becomes one "?" for as many bytes as its first byte
// announces.
#include <cstdint>

#include "sources/testo_cp1252.h"

namespace {

// Characters of the bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr char32_t zona_80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

size_t lunghezza_sequenza(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 1;
}

// The character of a well-formed sequence of n bytes, or -1.
int32_t decodifica(std::string_view s, size_t n) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  if (n == 1) return b(0) < 0x80 ? b(0) : -1;
  if (s.size() < n) return -1;
  constexpr unsigned char maschere[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t c = b(0) & maschere[n];
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return -1;
    c = (c << 6) | (b(i) & 0x3F);
  }
  constexpr char32_t minimi[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < minimi[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
  return static_cast<int32_t>(c);
}

char byte_di(int32_t c) {
  if (c < 0) return '?';
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i)
    if (zona_80[i] != 0 && static_cast<int32_t>(zona_80[i]) == c)
      return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

std::string in_cp1252(std::string_view utf8) {
  std::string r;
  r.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    size_t n = lunghezza_sequenza(static_cast<unsigned char>(utf8[i]));
    const int32_t c = decodifica(utf8.substr(i), n);
    r.push_back(byte_di(c));
    if (n > utf8.size() - i) n = utf8.size() - i;
    i += n;
  }
  return r;
}
