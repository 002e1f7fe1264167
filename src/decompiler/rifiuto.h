// Why a set of compiled files cannot be turned back into texts: no text can
// have produced it. The analyses of the decompiler throw it where they find
// the contradiction; decompila catches it once and hands it to its caller.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "model/campi.h"

// The file a refusal names.
enum class file_scenario { tabella, celle, tracciato };

class rifiuto_file : public std::runtime_error {
 public:
  // motivo: where in the file (record, cell or metre) and what is wrong.
  rifiuto_file(file_scenario file, const std::string& motivo)
      : std::runtime_error(motivo), file_(file) {}
  file_scenario file() const { return file_; }

 private:
  file_scenario file_;
};
