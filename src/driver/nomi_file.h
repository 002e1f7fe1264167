// The names of every file a run writes, built from the scenario name and the
// train number by plain concatenation.
#pragma once

#include <string>

struct nomi_file {
  std::string linea_txt;      // line description text
  std::string treno_txt;      // service description text
  std::string note;           // notes
  std::string rallentamenti;  // slow-down order form
  std::string scheda;         // timetable sheet
  std::string linea_dat;      // line geometry
  std::string sim;            // table
  std::string dat;            // cells
};

nomi_file nomi_per(const std::string& nome_scenario, const std::string& numero_treno);
