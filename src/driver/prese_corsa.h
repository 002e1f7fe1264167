// The holds one run of the author's tool takes on the directories it reads
// and writes (blocco_cartella): one hold per directory, however it is
// spelled, alone where the run writes into it and shared where it only
// reads; taken in one fixed order (the directories' identities), so that two
// runs that each read one directory and write the other never wait on each
// other. And the check that no file the run writes is one it reads or writes
// already, told by the file's identity (identita_file.h: device and inode,
// or volume and file index), not its spelling.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/blocco_cartella.h"

struct cartella_usata {
  std::filesystem::path cartella;
  uso_cartella uso;
  std::vector<std::string> nomi;  // the files the run writes there (see blocco_cartella)
};

class prese_corsa {
 public:
  explicit prese_corsa(const std::vector<cartella_usata>& cartelle);
  // What taking them completed or removed, one line each.
  const std::vector<std::string>& avvisi() const { return avvisi_; }

 private:
  std::vector<std::unique_ptr<blocco_cartella>> blocchi_;
  std::vector<std::string> avvisi_;
};

// Refuses a run that would write over its own files: the first output that
// is the same file as an input ("OUT: is the same file as IN, which this run
// reads") or as an earlier output ("... which this run also writes"), or
// nothing when none is. A file that does not exist yet is told by its
// directory and name.
std::optional<std::string> uscita_sovrapposta(const std::vector<std::filesystem::path>& ingressi,
                                              const std::vector<std::filesystem::path>& uscite);
