// The objects a person sees in a compiled scenario, gathered from its records
// and cells for the drawings (the plot's SVG and the viewer page): the
// stations with their areas and stop cells, the slow-downs with the cells
// that belong to them, and the stretch of route the drawings span.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scenario_compilato.h"

struct stazione_scenario {
  int k = 0;  // record
  int32_t posizione = 0;
  int32_t inizio = 0;
  int32_t fine = 0;
  std::string nome;                      // UTF-8
  std::optional<int32_t> cella_fermata;  // the stop cell that names this record
};

// Stations are the records of 1 to 80 that hold a station; the records that a
// name-board cell points to hold board texts instead. In record order.
std::vector<stazione_scenario> stazioni_scenario(const scenario_compilato& s);

// A slow-down: its start cell, the end cell that follows it (none when no end
// cell comes after the start), and, where the placement left them, its
// warning board 24 cells (1200 m) before the start and the pre-warning cells
// just before the board.
struct rallentamento_scenario {
  int32_t inizio = 0;
  std::optional<int32_t> fine;
  std::optional<int32_t> avviso;
  std::vector<int32_t> preavvisi;  // nearest the board first
};
std::vector<rallentamento_scenario> rallentamenti_scenario(const std::vector<cella>& celle);

// The end of the distance axis in metres: the route's length, or further
// when an object or a station area lies beyond it; at least 1000 and a whole
// number of km.
double fine_asse(const scenario_compilato& s, const std::vector<stazione_scenario>& st);

// A time of day in seconds after midnight as "hh:mm:ss".
std::string orario_testo(int32_t secondi);

// The heading of a drawing: "<nome>, train <treno>: route of 217.0 km".
std::string titolo_scenario(const std::string& nome, const std::string& treno,
                            const scenario_compilato& s);
