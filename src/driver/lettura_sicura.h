// The one way both programs read a file: the line and service texts and the
// compiled files. The path is opened without waiting on it, so no FIFO or
// device can hold the program up; anything but a regular file is refused,
// naming what it is; a file is read only up to the limit of its kind and
// refused past it before it is read whole. Every failure comes back as
// "<path>: <reason>", never as an exception.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "output/file_uscita.h"

// The limit of each kind of input, said once: the compiled files' with the
// table of output files (output/file_uscita.h, as their layout allows at the
// longest route); a text's here: a few megabytes are already far beyond any
// scenario.
inline constexpr limite_lettura limite_testo{4u << 20, "a line or service text"};

class file_letto {
 public:
  enum class stato { letto, assente, fallito };

  static file_letto letto(std::string byte) { return {stato::letto, std::move(byte), ""}; }
  static file_letto assente(std::string m) { return {stato::assente, "", std::move(m)}; }
  static file_letto fallito(std::string m) { return {stato::fallito, "", std::move(m)}; }

  stato come() const { return come_; }
  bool ok() const { return come_ == stato::letto; }
  // The file's bytes (letto).
  const std::string& byte() const { return byte_; }
  std::string& byte() { return byte_; }
  // "<path>: <reason>" (assente, fallito).
  const std::string& messaggio() const { return messaggio_; }

 private:
  file_letto(stato c, std::string b, std::string m)
      : come_(c), byte_(std::move(b)), messaggio_(std::move(m)) {}
  stato come_;
  std::string byte_;
  std::string messaggio_;
};

// Reads the whole file. Absent (assente) when the path or one of its
// directories does not exist; every other failure is fallito: not a regular
// file ("<path>: is a FIFO"), over the limit, or an error of the system
// ("<path>: Permission denied", "<path>: Input/output error").
file_letto leggi_limitato(const std::filesystem::path& percorso, const limite_lettura& limite);

// Test seam: the call that reads bytes from a file descriptor, so a test can
// make a read fail. nullptr restores the system's read.
using funzione_lettura = long (*)(int fd, void* dati, unsigned long n);
void imposta_lettura(funzione_lettura f);
