// The scalar encoding of the packed binary files, both ways, side by side:
// `codifica` appends a value little-endian, `cursore` reads the same value
// back. Every field is put and got explicitly, never by copying a struct, so
// the layout does not depend on the compiler's padding or the host's byte
// order. A record's fields are put and got by walking its field list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "model/campi.h"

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

  // One field of a record, at its width.
  template <class R>
  void metti_campo(const R& r, const membro<R>& m) {
    std::visit([&](auto p) { metti(r.*p); }, m);
  }

  const std::string& contenuto() const { return byte_; }
  std::string prendi() { return std::move(byte_); }

 private:
  void metti(uint8_t v) { metti_byte(v); }
  void metti(int16_t v) { metti_integer(v); }
  void metti(int32_t v) { metti_long(v); }
  void metti(const std::string& v) { metti_string(v); }
  void metti_senza_segno(uint64_t v, int n);
  std::string byte_;
};

// A cursor over a file's bytes. Every read first checks that the bytes are
// there; a read that does not fit returns false and leaves the cursor where
// it was.
class cursore {
 public:
  explicit cursore(std::string_view byte) : byte_(byte) {}

  size_t posizione() const { return pos_; }
  size_t restano() const { return byte_.size() - pos_; }
  bool finito() const { return pos_ == byte_.size(); }

  bool leggi_byte(uint8_t& v);
  bool leggi_integer(int16_t& v);
  bool leggi_long(int32_t& v);
  bool leggi_double(double& v);
  bool leggi_string(std::string& v);

  // One field of a record, at its width.
  template <class R>
  bool leggi_campo(R& r, const membro<R>& m) {
    return std::visit([&](auto p) { return leggi(r.*p); }, m);
  }

 private:
  bool leggi(uint8_t& v) { return leggi_byte(v); }
  bool leggi(int16_t& v) { return leggi_integer(v); }
  bool leggi(int32_t& v) { return leggi_long(v); }
  bool leggi(std::string& v) { return leggi_string(v); }
  bool leggi_senza_segno(int n, uint64_t& v);

  std::string_view byte_;
  size_t pos_ = 0;
};
