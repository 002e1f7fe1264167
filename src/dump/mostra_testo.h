// The binary files in readable form: records with their field names and what
// each holds, the cells where something stands with their type named and the
// text values they pack beside the stored ones, the step values as
// stretches, the plan sampled every 1000 m.
#pragma once

#include <string>
#include <vector>

#include "model/modello.h"
#include "output/lettura_binari.h"

inline constexpr int32_t passo_campioni = 1000;  // metres between two plan samples

std::string testo_tabella(const tabella_voci& tabella);
std::string testo_celle(const std::vector<cella>& celle);
std::string testo_tracciato(const tracciato_piano& t);
