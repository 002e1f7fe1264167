// The names of every file a run writes, built from the scenario name and the
// train number by plain concatenation, and the kind of a binary file told
// back from its name. The binary files' name endings come from the table of
// output files. Also the names Windows will not give a file: both builds
// refuse to write them, so a directory written on one system can be copied
// to the other whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// The device Windows takes a file name for, or empty: CON, PRN, AUX, NUL,
// COM1 to COM9 and LPT1 to LPT9, in any case, alone or before a dot and
// anything after it ("nul.txt", "Com1.tar.gz"), blanks before the dot
// ignored.
std::string dispositivo_riservato(std::string_view nome_file);

// Why Windows cannot give a file this name, or empty: a device's name (see
// dispositivo_riservato), or a trailing dot or blank, which Windows drops, so
// that another file would be named.
std::string motivo_nome_non_windows(std::string_view nome_file);
