// The notes that come with the scenario: remarks on how the route and the
// service were modelled and where they depart from the real railway.
#pragma once

#include <string>

// The notes as written to their file: Windows-1252, CR LF after every line.
std::string dati_note();
