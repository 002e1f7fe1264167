// What plot and view share: the compiled scenario of a directory read under
// the directory's hold, and one document made from it written to a file (by
// default beside the files, named after the scenario with the command's
// extension) or, for "-", to standard output. An output that is one of the
// files the run reads is refused before anything is read.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "driver/nomi_file.h"
#include "driver/prese_corsa.h"
#include "driver/scenario_compilato.h"

class disegno_scenario {
 public:
  // Takes the holds and reads the files; what went wrong is said on `err`
  // and left in fallita().
  disegno_scenario(const std::filesystem::path& cartella, const std::string& nome,
                   const std::string& treno, const std::optional<std::filesystem::path>& uscita,
                   std::string_view estensione, std::ostream& err);

  // The exit status of a run that cannot go on; none when the scenario was read.
  std::optional<int> fallita() const { return esito_; }
  const scenario_compilato& scenario() const { return s_.valore(); }
  const nomi_file& nomi() const { return nomi_; }

  // Writes `documento` where it goes; returns the exit status.
  int scrivi(const std::string& documento, std::ostream& out, std::ostream& err) const;

 private:
  nomi_file nomi_;
  bool su_uscita_standard_;
  std::filesystem::path dove_;
  prese_corsa prese_;
  lettura<scenario_compilato> s_;
  std::optional<int> esito_;
};
