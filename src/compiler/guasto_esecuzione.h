// The compiler's run-time failure: a source text that ends in the middle of
// an entry's values, a value that does not fit its destination, a grid used
// before any route length sized it. It is the compiler's only exception and
// is caught in one place, memorizza_dati, which records it as code 25.
#pragma once

#include <stdexcept>
#include <string>

class guasto_esecuzione : public std::runtime_error {
 public:
  // riga: the 1-based line of the text where the reader stood, 0 when the
  // failure did not come from reading a text.
  guasto_esecuzione(int riga, const std::string& motivo)
      : std::runtime_error(motivo), riga_(riga) {}

  int riga() const { return riga_; }

 private:
  int riga_;
};
