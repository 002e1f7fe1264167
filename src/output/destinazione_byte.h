// Where bytes made piece by piece go: an encoder passes each full buffer on
// to one, the file writer gives one that writes each piece to its file.
#pragma once

#include <string>
#include <string_view>
#include <utility>

// The destination: each piece, in order.
class destinazione_byte {
 public:
  virtual void ricevi(std::string_view pezzo) = 0;

 protected:
  ~destinazione_byte() = default;
};

// The bytes gathered whole in memory (for the tests, the tools and the
// fuzz targets, which look at a file's bytes at once).
class destinazione_memoria final : public destinazione_byte {
 public:
  void ricevi(std::string_view pezzo) override { byte_.append(pezzo); }
  std::string prendi() { return std::move(byte_); }

 private:
  std::string byte_;
};
