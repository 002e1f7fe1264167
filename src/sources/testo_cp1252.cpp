#include "sources/testo_cp1252.h"

#include <iconv.h>

#include <cerrno>

namespace {

// Length of the UTF-8 sequence that starts with byte b (1 for a stray byte,
// so that a malformed sequence costs one "?" per byte).
size_t lunghezza_sequenza(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 1;
}

bool tutto_ascii(std::string_view s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string in_cp1252(std::string_view utf8) {
  if (tutto_ascii(utf8)) return std::string(utf8);
  iconv_t cd = ::iconv_open("CP1252", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // Without the converter every non-ASCII character is unrepresentable.
    std::string r;
    for (size_t i = 0; i < utf8.size();) {
      const unsigned char c = static_cast<unsigned char>(utf8[i]);
      r.push_back(c < 0x80 ? static_cast<char>(c) : '?');
      i += c < 0x80 ? 1 : lunghezza_sequenza(c);
    }
    return r;
  }
  std::string r;
  r.reserve(utf8.size());
  char* in = const_cast<char*>(utf8.data());
  size_t restano = utf8.size();
  char blocco[256];
  while (restano > 0) {
    char* out = blocco;
    size_t spazio = sizeof blocco;
    const size_t n = ::iconv(cd, &in, &restano, &out, &spazio);
    r.append(blocco, static_cast<size_t>(out - blocco));
    if (n == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: a character the code page cannot hold, or a broken
      // sequence. Put "?" in its place and go on after it.
      r.push_back('?');
      size_t salta = lunghezza_sequenza(static_cast<unsigned char>(*in));
      if (salta > restano) salta = restano;
      in += salta;
      restano -= salta;
      ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  ::iconv_close(cd);
  return r;
}
