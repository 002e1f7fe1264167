// A run's hold on the directory it writes into, taken before its first write
// and kept to its end, by both programs and by each of the tool's commands
// that writes. Runs in one directory therefore take turns: a second run waits
// until the first is over (at most attesa_blocco, then it goes on without the
// hold: its own writes stay whole, it only removes nothing). The hold is a
// lock on the directory itself (flock; on Windows, which cannot lock a
// directory, named mutexes of the directory's full path, in
// blocco_cartella_win32.cpp), so nothing is left behind, and the system lets
// it go when a run ends however it ends.
//
// Once it holds the directory, a run removes the temporary files that a run
// killed while writing left there: regular files named after one of its own
// output names, ".tmp" and the six letters or digits mkstemp adds (see
// scrittura_file). With the hold, no such file can belong to a run still
// going. Nothing else is touched. Before that it completes the sets of files
// a killed run was replacing (insieme_in_corso.h).
//
// A run that only reads a set of files holds the directory shared: readers
// go together, but never beside a run that writes, so each reads one whole
// set. A reader that finds a set left half replaced holds the directory alone
// while it completes it, then shares it again; it removes nothing else.
// Everything the hold completed or removed is said, one line each (avvisi).
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "driver/nomi_file.h"

inline constexpr std::chrono::seconds attesa_blocco{60};

enum class uso_cartella { scrittura, lettura };

class blocco_cartella {
 public:
  // Waits for the directory, then removes the temporary files of `nomi`. A
  // directory that cannot be opened is not held (its writes say why).
  blocco_cartella(const std::filesystem::path& cartella, const std::vector<std::string>& nomi,
                  uso_cartella uso = uso_cartella::scrittura);
  ~blocco_cartella();
  blocco_cartella(const blocco_cartella&) = delete;
  blocco_cartella& operator=(const blocco_cartella&) = delete;

  // Whether the run holds the directory.
  bool preso() const { return preso_; }
  // Lets the directory go before the run ends: before it waits on a person.
  void rilascia();
  // What taking the directory completed or removed, one line each, naming
  // the file.
  const std::vector<std::string>& avvisi() const { return avvisi_; }

 private:
  // What the system holds for the run, each side its own: the directory's
  // descriptor (POSIX), the mutexes taken (Windows).
  struct presa;
  std::unique_ptr<presa> presa_;
  bool preso_ = false;
  std::vector<std::string> avvisi_;
};

// Every name in `n`: the files a run of the program writes.
std::vector<std::string> nomi_di_una_corsa(const nomi_file& n);

// Whether `voce` is the name of a temporary file of `nome`.
bool temporaneo_di(const std::string& voce, const std::string& nome);
