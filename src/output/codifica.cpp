/*
 * Holds the bodies of cursore's reads and of codifica's text put and flush. Every value is read
 * little-endian one byte at a time, so the host's byte order does not matter.
 */
#include "output/codifica.h"

#include <algorithm>

bool cursore::leggi_senza_segno(int n, uint64_t& v) {
  if (restano() < static_cast<size_t>(n)) return false;
  v = 0;
  for (int i = 0; i < n; ++i) {
    // Byte i weighs 256^i: the bytes 0x34, 0x12 give 0x1234.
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

bool cursore::leggi_integer(int16_t& v) {
  uint64_t x;
  if (!leggi_senza_segno(2, x)) return false;
  // Going through the unsigned type keeps the two's complement meaning of the bits: 0xFFFF reads
  // as -1.
  v = static_cast<int16_t>(static_cast<uint16_t>(x));
  return true;
}

bool cursore::leggi_long(int32_t& v) {
  uint64_t x;
  if (!leggi_senza_segno(4, x)) return false;
  v = static_cast<int32_t>(static_cast<uint32_t>(x));
  return true;
}

bool cursore::leggi_double(double& v) {
  uint64_t x;
  if (!leggi_senza_segno(8, x)) return false;
  v = std::bit_cast<double>(x);
  return true;
}

void codifica::metti_string(std::string_view testo) {
  if (testo.size() > 0xFFFF) testo = testo.substr(0, 0xFFFF);
  p_ = metti_senza_segno(spazio(2), static_cast<uint16_t>(testo.size()));
  // A text that does not fit what is left of the buffer follows it whole.
  if (testo.size() > static_cast<size_t>(buffer_.get() + capienza - p_)) {
    svuota();
    d_.ricevi(testo);
    return;
  }
  p_ = std::copy(testo.begin(), testo.end(), p_);
}

void codifica::svuota() {
  if (p_ != buffer_.get()) d_.ricevi({buffer_.get(), static_cast<size_t>(p_ - buffer_.get())});
  p_ = buffer_.get();
}

bool cursore::leggi_string(std::string& v) {
  const size_t inizio = pos_;
  uint64_t n;
  if (!leggi_senza_segno(2, n)) return false;
  if (restano() < n) {
    // Back before the length, so a failed read moves nothing.
    pos_ = inizio;
    return false;
  }
  v.assign(byte_.substr(pos_, n));
  pos_ += n;
  return true;
}
