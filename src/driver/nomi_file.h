// The names of every file a run writes, built from the scenario name and the
// train number by plain concatenation, and the kind of a binary file told
// back from its name. The binary files' name endings come from the table of
// output files.
#pragma once

#include <optional>
#include <string>

#include "output/file_uscita.h"

struct nomi_file {
  std::string linea_txt;      // line description text
  std::string treno_txt;      // service description text
  std::string note;           // notes
  std::string rallentamenti;  // slow-down order form
  std::string scheda;         // timetable sheet
  // The binary files, named as di() names them.
  std::string linea_dat;  // line geometry
  std::string sim;        // table
  std::string dat;        // cells
  std::string nome_scenario;
  std::string numero_treno;

  // The name of a binary file of the build.
  std::string di(const file_uscita& f) const;
  std::string di(genere_file g) const { return di(file_di(g)); }
};

nomi_file nomi_per(const std::string& nome_scenario, const std::string& numero_treno);

// The binary file whose name ends as this one does; the longest ending that
// fits wins, so "_linea.dat" is the plan and any other ".dat" the cells.
std::optional<genere_file> genere_da_nome(const std::string& nome);

// The endings genere_da_nome tells apart, in the order it tries them:
// "\"_linea.dat\", \".dat\" or \".sim\"".
std::string code_riconosciute();
