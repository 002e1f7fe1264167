// The plot command: a compiled scenario drawn as one SVG file. On top the
// route plan from "_linea.dat" (the map, north up, stations named); under it,
// on one distance axis, the lanes of stations, signals, boards, slow-downs
// and code points, each object with its description as its tooltip, and the
// gradient, speed limit and adhesion along the route; the legend the viewer
// page shows. The whole route, or one stretch of it with the map cut to it.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "drawings/oggetti_scenario.h"
#include "driver/scenario_compilato.h"

// The whole SVG document. `titolo` heads the drawing and each of `note` is a
// line under it; `tratto` (within the route) is the stretch drawn.
std::string svg_scenario(const scenario_compilato& s, const std::string& titolo,
                         const std::optional<tratto_metri>& tratto = std::nullopt,
                         const std::vector<std::string>& note = {});
