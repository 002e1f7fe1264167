// The one way every file of a run is written. The new content goes to a
// temporary file in the same directory, which is then renamed over the
// target: the old file is replaced whole (also when it was longer), and a
// write that fails half-way leaves the old file as it was and no temporary
// file behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "driver/esito.h"

esito scrivi_file(const std::filesystem::path& percorso, std::string_view contenuto);

// Several files replaced as one set. Each goes to its temporary file as it is
// added; conferma renames them one after the other, in the order added, only
// once all are complete and no target is a directory, so a kill between two
// renames is the only way to a mixed set. Until conferma, a failure (or
// giving up) leaves every old file as it was and no temporary file behind.
class scrittura_insieme {
 public:
  scrittura_insieme() = default;
  scrittura_insieme(const scrittura_insieme&) = delete;
  scrittura_insieme& operator=(const scrittura_insieme&) = delete;
  ~scrittura_insieme();  // removes the temporary files not renamed

  esito aggiungi(const std::filesystem::path& percorso, std::string_view contenuto);
  esito conferma();

 private:
  struct preparato {
    std::filesystem::path percorso;
    std::string temporaneo;
  };
  std::vector<preparato> file_;
};

// Test seam: the call that writes bytes to a file descriptor, so a test can
// make a write fail half-way. nullptr restores the system's write.
using funzione_scrittura = long (*)(int fd, const void* dati, unsigned long n);
void imposta_scrittura(funzione_scrittura f);
