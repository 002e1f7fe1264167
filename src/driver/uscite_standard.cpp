#include "driver/uscite_standard.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "driver/stato_uscita.h"

namespace {

class buffer_descrittore : public std::streambuf {
 public:
  explicit buffer_descrittore(int fd) : fd_(fd) { setp(spazio_, spazio_ + sizeof spazio_); }
  // errno of the first write that failed, or 0.
  int errore() const { return errore_; }

 protected:
  int_type overflow(int_type c) override {
    if (!svuota()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return svuota() ? 0 : -1; }

 private:
  // Writes out the buffer; what cannot be written is dropped.
  bool svuota() {
    const char* p = pbase();
    size_t n = static_cast<size_t>(pptr() - pbase());
    while (n > 0) {
      const ssize_t k = ::write(fd_, p, n);
      if (k < 0) {
        if (errno == EINTR) continue;
        if (errore_ == 0) errore_ = errno;
        break;
      }
      p += k;
      n -= static_cast<size_t>(k);
    }
    setp(spazio_, spazio_ + sizeof spazio_);
    return n == 0;
  }

  int fd_;
  int errore_ = 0;
  char spazio_[1 << 16];
};

// Never destroyed: std::cout may still be flushed as the program ends.
buffer_descrittore* uscita = nullptr;

}  // namespace

void controlla_uscita_standard() {
  if (uscita != nullptr) return;
  uscita = new buffer_descrittore(STDOUT_FILENO);
  std::cout.rdbuf(uscita);
  // On a terminal each line shows as it is written, as before.
  if (::isatty(STDOUT_FILENO)) std::cout.setf(std::ios::unitbuf);
}

int chiudi_uscite_standard(const char* programma, int stato) {
  std::cout.flush();
  const int numero = uscita != nullptr ? uscita->errore() : 0;
  const bool uscita_ok =
      !std::cout.bad() && numero == 0 && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (!uscita_ok) {
    std::cerr << programma
              << ": standard output: " << (numero != 0 ? std::strerror(numero) : "write error")
              << "\n";
    stato = uscita_file_non_scritto;
  }
  std::cerr.flush();
  if (std::cerr.bad() || std::fflush(stderr) != 0 || std::ferror(stderr) != 0)
    stato = uscita_file_non_scritto;
  return stato;
}
