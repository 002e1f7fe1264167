// The scalar encoding of the packed binary files, both ways, side by side:
// each `metti_*` puts a value little-endian at a place in a buffer and returns
// the place after it, each `leggi_*` of `cursore` reads the same value back.
// Every field is put and got explicitly, never by copying a struct, so the
// layout does not depend on the compiler's padding or the host's byte order.
// A record's fields are put and got by walking its field list.
//
// `codifica` puts fields straight into a fixed buffer of its own and passes
// the buffer on to a destination each time it fills (and once at the end),
// so a file of any length is encoded in the same few tens of kB.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "model/campi.h"
#include "output/destinazione_byte.h"

// The n low bytes of v, lowest first. On a little-endian host that is the
// value's own bytes, copied at once (the plan puts millions of fields).
template <class U>
char* metti_senza_segno(char* p, U v) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, sizeof v);
  } else {
    for (size_t i = 0; i < sizeof v; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  return p + sizeof v;
}
inline char* metti_byte(char* p, uint8_t v) {
  return metti_senza_segno(p, v);
}
inline char* metti_integer(char* p, int16_t v) {
  return metti_senza_segno(p, static_cast<uint16_t>(v));
}
inline char* metti_long(char* p, int32_t v) {
  return metti_senza_segno(p, static_cast<uint32_t>(v));
}
inline char* metti_double(char* p, double v) {
  return metti_senza_segno(p, std::bit_cast<uint64_t>(v));
}

class codifica {
 public:
  // The bytes of one full buffer: what each write of a file passes on.
  static constexpr size_t capienza = 64 * 1024;

  explicit codifica(destinazione_byte& d) : d_(d), buffer_(new char[capienza]), p_(buffer_.get()) {}
  codifica(const codifica&) = delete;
  codifica& operator=(const codifica&) = delete;

  void metti_byte(uint8_t v) { p_ = ::metti_byte(spazio(1), v); }
  void metti_integer(int16_t v) { p_ = ::metti_integer(spazio(2), v); }
  void metti_long(int32_t v) { p_ = ::metti_long(spazio(4), v); }
  void metti_double(double v) { p_ = ::metti_double(spazio(8), v); }
  // 2-byte length, then the single-byte text with no terminator. A text
  // longer than 65535 bytes cannot be told by its length field and is cut.
  void metti_string(std::string_view testo);

  // One field of a record, at its width.
  template <class R>
  void metti_campo(const R& r, const membro<R>& m) {
    std::visit([&](auto p) { metti(r.*p); }, m);
  }

  // Several fields of at most n bytes (n up to 64) in all, with one look at
  // the room left: scrivi puts them with the metti_* functions from the place
  // it is given and returns the place after them.
  template <class F>
  void metti_insieme(size_t n, F scrivi) {
    p_ = scrivi(spazio(n));
  }

  // Passes on what the buffer holds; the encoder's last call.
  void svuota();

 private:
  // Where the next n bytes (at most 64) go, the buffer passed on first when
  // they do not fit.
  char* spazio(size_t n) {
    if (static_cast<size_t>(buffer_.get() + capienza - p_) < n) svuota();
    return p_;
  }
  void metti(uint8_t v) { metti_byte(v); }
  void metti(int16_t v) { metti_integer(v); }
  void metti(int32_t v) { metti_long(v); }
  void metti(const std::string& v) { metti_string(v); }

  destinazione_byte& d_;
  std::unique_ptr<char[]> buffer_;
  char* p_;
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
