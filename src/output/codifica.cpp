#include "output/codifica.h"

#include <bit>
#include <utility>

void codifica::metti_senza_segno(uint64_t v, int n) {
  // One append per field, not per byte: the plan of a long route has
  // millions of fields.
  char byte[8];
  for (int i = 0; i < n; ++i) byte[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  byte_.append(byte, static_cast<size_t>(n));
}

bool cursore::leggi_senza_segno(int n, uint64_t& v) {
  if (restano() < static_cast<size_t>(n)) return false;
  v = 0;
  for (int i = 0; i < n; ++i) {
    v |= static_cast<uint64_t>(static_cast<uint8_t>(byte_[pos_ + i])) << (8 * i);
  }
  pos_ += n;
  return true;
}

bool cursore::leggi_byte(uint8_t& v) {
  uint64_t x;
  if (!leggi_senza_segno(1, x)) return false;
  v = static_cast<uint8_t>(x);
  return true;
}

void codifica::metti_integer(int16_t v) {
  metti_senza_segno(static_cast<uint16_t>(v), 2);
}

bool cursore::leggi_integer(int16_t& v) {
  uint64_t x;
  if (!leggi_senza_segno(2, x)) return false;
  v = static_cast<int16_t>(static_cast<uint16_t>(x));
  return true;
}

void codifica::metti_long(int32_t v) {
  metti_senza_segno(static_cast<uint32_t>(v), 4);
}

bool cursore::leggi_long(int32_t& v) {
  uint64_t x;
  if (!leggi_senza_segno(4, x)) return false;
  v = static_cast<int32_t>(static_cast<uint32_t>(x));
  return true;
}

void codifica::metti_double(double v) {
  metti_senza_segno(std::bit_cast<uint64_t>(v), 8);
}

bool cursore::leggi_double(double& v) {
  uint64_t x;
  if (!leggi_senza_segno(8, x)) return false;
  v = std::bit_cast<double>(x);
  return true;
}

void codifica::metti_string(std::string_view testo) {
  if (testo.size() > 0xFFFF) testo = testo.substr(0, 0xFFFF);
  metti_senza_segno(testo.size(), 2);
  byte_.append(testo);
}

bool cursore::leggi_string(std::string& v) {
  const size_t inizio = pos_;
  uint64_t n;
  if (!leggi_senza_segno(2, n)) return false;
  if (restano() < n) {
    pos_ = inizio;
    return false;
  }
  v.assign(byte_.substr(pos_, n));
  pos_ += n;
  return true;
}
