// The one way every file of a run is written. The new content goes to a
// temporary file in the same directory, named after the target with
// ".tmpXXXXXX" (mkstemp), which is then renamed over the target: the old file
// is replaced whole (also when it was longer), and a write that fails
// half-way leaves the old file as it was and no temporary file behind.
//
// Only a regular file is ever replaced. A path that names anything else (a
// directory, a FIFO, a device, a socket, or a symbolic link to one of them)
// is refused and left as it is; a symbolic link to a regular file is replaced
// by the new file, never followed. A replaced file's mode is kept, and its
// owner and group where the runner may give them; a new file gets what a
// plain create gives.
//
// A content is given whole or made piece by piece by a producer (a file of
// any length is then never held whole); where its size is known, the
// temporary file's room is taken before the first write.
//
// A name Windows will not give a file (nomi_file.h: a device's, a trailing
// dot or blank) is refused on every system. The build picks one side of this
// interface: POSIX (scrittura_file.cpp) or Windows (scrittura_file_win32.cpp,
// where the temporary file, given the target's attributes, replaces it
// through MoveFileExW; a read-only target is refused, and one that another
// program holds open is waited for briefly, then refused with a message that
// says so).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/esito.h"
#include "output/destinazione_byte.h"

// A file's content made piece by piece: the producer passes each piece to the
// destination it is given, and each piece is written with one call as it
// comes (the first failed write is the file's failure; later pieces are
// dropped), so a file of any length is written without being held whole.
using produttore = std::function<void(destinazione_byte&)>;

esito scrivi_file(const std::filesystem::path& percorso, std::string_view contenuto);

// Several files replaced as one set. Each is written to its temporary file
// as it is added (a target that may not be replaced is refused there, as
// scrivi_file refuses it); conferma renames them one after the other, in the
// order added, only once all are complete, so a kill between two renames is
// the only way to a mixed set, and the record of the set written before the
// first rename (insieme_in_corso.h) lets the next run complete it. Until
// conferma, a failure (or giving up) leaves every old file as it was and no
// temporary file behind.
class scrittura_insieme {
 public:
  scrittura_insieme() = default;
  scrittura_insieme(const scrittura_insieme&) = delete;
  scrittura_insieme& operator=(const scrittura_insieme&) = delete;
  ~scrittura_insieme();  // removes the temporary files not renamed

  esito aggiungi(const std::filesystem::path& percorso, std::string_view contenuto);
  // `byte_previsti`, when not 0, is how many bytes the producer makes: the
  // file's room is taken before it is written (see scrivi_temporaneo).
  esito aggiungi(const std::filesystem::path& percorso, const produttore& produci,
                 uint64_t byte_previsti = 0);
  esito conferma();

 private:
  struct preparato {
    std::filesystem::path percorso;
    std::filesystem::path temporaneo;
  };
  std::vector<preparato> file_;
};

// Deletes a file (never a directory); a file already gone is no failure.
// Empty, or "<path>: <reason>".
std::string elimina_file(const std::filesystem::path& percorso);

// The suffix of the temporary files, before mkstemp's six characters.
inline constexpr std::string_view suffisso_temporaneo = ".tmp";

// Test seam: the call that writes bytes to a file descriptor, so a test can
// make a write fail half-way. nullptr restores the system's write.
using funzione_scrittura = long (*)(int fd, const void* dati, unsigned long n);
void imposta_scrittura(funzione_scrittura f);
