#include "lsp/posizioni.h"

#include <algorithm>
#include <cstdint>

#include "sources/testo_cp1252.h"
#include "sources/testo_utf8.h"

namespace {

// The length of the UTF-8 sequence that begins with byte b (1 for a byte
// that begins none: it is taken alone).
size_t lunghezza_sequenza(unsigned char b) {
  if (b < 0xC0) return 1;
  if (b < 0xE0) return 2;
  if (b < 0xF0) return 3;
  return 4;
}

// The code point at s[i], and its length.
char32_t punto_codice(std::string_view s, size_t i, size_t& n) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  n = std::min(lunghezza_sequenza(b), s.size() - i);
  if (n == 1) return b;
  char32_t c = b & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return c;
}

// How many of the protocol's units a character of `n` UTF-8 bytes takes.
int unita(size_t n, codifica_posizioni c) {
  if (c == codifica_posizioni::utf8) return static_cast<int>(n);
  return n == 4 ? 2 : 1;
}

}  // namespace

righe_testo_editor::righe_testo_editor(std::string_view utf8) : testo_(utf8) {
  size_t inizio = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] != '\r' && utf8[i] != '\n') continue;
    inizi_.push_back(inizio);
    fini_.push_back(i);
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    inizio = i + 1;
  }
  inizi_.push_back(inizio);
  fini_.push_back(utf8.size());
}

std::string_view righe_testo_editor::riga(int r) const {
  if (r < 0 || r >= quante()) return {};
  const size_t k = static_cast<size_t>(r);
  return testo_.substr(inizi_[k], fini_[k] - inizi_[k]);
}

namespace {

// How far `unita` units of the protocol's encoding reach into line `r`: in
// bytes of the UTF-8 line, and in characters (a Windows-1252 byte each).
struct passo_riga {
  size_t byte = 0;
  int caratteri = 0;
};

passo_riga fino_a(std::string_view r, int unita_lsp, codifica_posizioni c) {
  passo_riga p;
  int passate = 0;
  while (p.byte < r.size() && passate < unita_lsp) {
    size_t n = 1;
    punto_codice(r, p.byte, n);
    passate += unita(n, c);
    p.byte += n;
    ++p.caratteri;
  }
  return p;
}

}  // namespace

posizione_lsp righe_testo_editor::da_colonna(int riga_1, int colonna_1,
                                             codifica_posizioni c) const {
  posizione_lsp p{std::max(riga_1 - 1, 0), 0};
  const std::string_view r = riga(p.riga);
  size_t i = 0;
  for (int k = 1; k < colonna_1 && i < r.size(); ++k) {
    size_t n = 1;
    punto_codice(r, i, n);
    p.carattere += unita(n, c);
    i += n;
  }
  return p;
}

int righe_testo_editor::colonna(posizione_lsp p, codifica_posizioni c) const {
  return fino_a(riga(p.riga), p.carattere, c).caratteri + 1;
}

size_t righe_testo_editor::offset(posizione_lsp p, codifica_posizioni c) const {
  if (p.riga < 0) return 0;
  if (p.riga >= quante()) return testo_.size();
  return inizi_[static_cast<size_t>(p.riga)] + fino_a(riga(p.riga), p.carattere, c).byte;
}

std::string byte_testo(std::string_view utf8) {
  return in_cp1252(utf8);
}

std::vector<carattere_sospetto> caratteri_sospetti(std::string_view utf8, size_t limite) {
  std::vector<carattere_sospetto> r;
  int riga = 1, colonna = 1;
  char32_t prima = 0;  // the character before, for a UTF-8 pair read as two
  for (size_t i = 0; i < utf8.size() && r.size() < limite;) {
    size_t n = 1;
    const char32_t c = punto_codice(utf8, i, n);
    const std::string_view testo = utf8.substr(i, n);
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
      ++i;
      ++riga;
      colonna = 1;
      prima = 0;
      continue;
    }
    if (c == 0xFFFD) {
      r.push_back({riga, colonna, 1, carattere_sospetto::genere::sostituito, std::string(testo)});
    } else if (c >= 0x80 && in_cp1252(testo) == "?") {
      r.push_back({riga, colonna, 1, carattere_sospetto::genere::assente, std::string(testo)});
    } else if ((prima == 0xC2 || prima == 0xC3) && c >= 0x80) {
      // "Ã¨" is "è" written as UTF-8 and shown in Windows-1252: the pair's
      // bytes in the code page are the character's UTF-8 bytes.
      const unsigned char b = static_cast<unsigned char>(in_cp1252(testo)[0]);
      if (b >= 0x80 && b <= 0xBF) {
        r.push_back({riga, colonna - 1, 2, carattere_sospetto::genere::utf8_letto_male,
                     std::string{static_cast<char>(prima), static_cast<char>(b)}});
      }
    }
    prima = c;
    i += n;
    ++colonna;
  }
  return r;
}
