// The plot command: a compiled scenario drawn as one SVG file. On top the
// route plan from "_linea.dat" (the map, north up, stations named); under it,
// on one distance axis, the stations, signals, boards and code points at
// their positions and the gradient, speed limit and adhesion along the route.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "scenario_compilato.h"

// The whole SVG document. `titolo` heads the drawing.
std::string svg_scenario(const scenario_compilato& s, const std::string& titolo);

// Reads the compiled files of the scenario `nome`, train `treno`, from
// `cartella` and writes the drawing to `uscita` (default: the directory,
// "<nome>_<treno>.svg"). Returns the exit status.
int disegna_scenario(const std::filesystem::path& cartella, const std::string& nome,
                     const std::string& treno, const std::optional<std::filesystem::path>& uscita,
                     std::ostream& out, std::ostream& err);
