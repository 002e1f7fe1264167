// A run's hold on the directory it writes into, taken before its first write
// and kept to its end, by both programs and by each of the tool's commands
// that writes. Runs in one directory therefore take turns: a second run waits
// until the first is over (at most attesa_blocco, then it goes on without the
// hold: its own writes stay whole, it only removes nothing). The hold is a
// lock on the directory itself (flock; on Windows, which cannot lock a
// directory, a named mutex of the directory's full path, in
// blocco_cartella_win32.cpp), so nothing is left behind, and the system lets
// it go when a run ends however it ends.
//
// Once it holds the directory, a run removes the temporary files that a run
// killed while writing left there: regular files named after one of its own
// output names, ".tmp" and the six letters or digits mkstemp adds (see
// scrittura_file). With the hold, no such file can belong to a run still
// going. Nothing else is touched.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/nomi_file.h"

inline constexpr std::chrono::seconds attesa_blocco{60};

class blocco_cartella {
 public:
  // Waits for the directory, then removes the temporary files of `nomi`. A
  // directory that cannot be opened is not held (its writes say why).
  blocco_cartella(const std::filesystem::path& cartella, const std::vector<std::string>& nomi);
  ~blocco_cartella();
  blocco_cartella(const blocco_cartella&) = delete;
  blocco_cartella& operator=(const blocco_cartella&) = delete;

  // Whether the run holds the directory.
  bool preso() const { return preso_; }
  // Lets the directory go before the run ends: before it waits on a person.
  void rilascia();

 private:
  // The directory's descriptor (POSIX) or the mutex's handle (Windows).
  std::intptr_t presa_ = -1;
  bool preso_ = false;
};

// Every name in `n`: the files a run of the program writes.
std::vector<std::string> nomi_di_una_corsa(const nomi_file& n);

// Whether `voce` is the name of a temporary file of `nome`.
bool temporaneo_di(const std::string& voce, const std::string& nome);
