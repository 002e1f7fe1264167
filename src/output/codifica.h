// Little-endian encoders for the packed binary files. Every field is appended
// explicitly, never by copying a struct, so the layout does not depend on the
// compiler's padding or the host's byte order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class codifica {
 public:
  void riserva(size_t n) { byte_.reserve(n); }
  void metti_byte(uint8_t v) { byte_.push_back(static_cast<char>(v)); }
  void metti_integer(int16_t v);
  void metti_long(int32_t v);
  void metti_double(double v);
  // 2-byte length, then the single-byte text with no terminator. A text
  // longer than 65535 bytes cannot be told by its length field and is cut.
  void metti_string(std::string_view testo);

  const std::string& contenuto() const { return byte_; }
  std::string prendi() { return std::move(byte_); }

 private:
  void metti_senza_segno(uint64_t v, int n);
  std::string byte_;
};
