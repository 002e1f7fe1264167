// A compiled scenario read back from its binary files in a directory.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "driver/nomi_file.h"
#include "model/modello.h"
#include "output/lettura_binari.h"

struct scenario_compilato {
  tabella_voci tabella;
  std::vector<cella> celle;
  std::optional<tracciato_piano> tracciato;  // absent when there is no "_linea.dat"
};

// Reads every binary file of a build (the plan's only when it is there). The
// error names the file that is missing or does not fit its layout, or the
// plan that is stale: one whose length is not the route length's of the
// table file.
lettura<scenario_compilato> carica_scenario(const std::filesystem::path& cartella,
                                            const nomi_file& nomi);

// Every file of the scenario in `cartella` a command may read: the binary
// files, then the line and service texts.
std::vector<std::filesystem::path> file_dello_scenario(const std::filesystem::path& cartella,
                                                       const nomi_file& nomi);
