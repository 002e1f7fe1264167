// The findings of `scenario check` about the service in time, at the lines of
// the stations they concern: a station scheduled sooner after the timed
// station before it than the least running time allows (orario/orario.h), a
// time going backwards, a time read as the next day, a station name given
// twice, a station lying before the one before it along the route. They are
// judged on the compiled model, so they say what the files will hold.
#pragma once

#include <string>
#include <vector>

#include "check/rilievi.h"
#include "model/modello.h"

// Where a station's row stands in the service text.
struct luogo_stazione {
  std::string file;
  int riga = 1;
  int colonna = 1;
};

// The findings for the stations of `m`; `luoghi` holds, for each station in
// the service's order, where its row stands (a station past its end is
// reported at the first line of the last file named).
std::vector<rilievo> rilievi_orario(const modello& m, const std::vector<luogo_stazione>& luoghi);
