// A file's identity, which tells two spellings of one file apart from two
// files: on POSIX its device and inode, on Windows its volume's serial
// number and its index on the volume (GetFileInformationByHandle). One side
// per system, picked by the build: identita_file.cpp or
// identita_file_win32.cpp.
#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>

struct identita_file {
  std::uint64_t volume = 0;
  std::uint64_t indice = 0;
  auto operator<=>(const identita_file&) const = default;
};

// What can be told of the file `percorso` names (a directory included).
struct identita_letta {
  std::optional<identita_file> identita;  // nothing when it cannot be told
  bool assente = false;                   // nothing there by that name
};

identita_letta identita_di_file(const std::filesystem::path& percorso);
