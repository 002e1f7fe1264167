// The binary files as JSON for other tools: every field under its name, texts
// in UTF-8, empty plan elements as null; a cell that packs text values has
// them besides, by name, under "text_values". The service in time gives the
// stations with their scheduled times and the least running time of each
// stretch between two timed ones (orario/orario.h).
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "model/modello.h"
#include "output/lettura_binari.h"

nlohmann::json json_tabella(const tabella_voci& tabella);
nlohmann::json json_celle(const std::vector<cella>& celle);
nlohmann::json json_tracciato(const tracciato_piano& t);
// Without the cells (`celle` null) the stretches carry no least time and a
// station stands at its position.
nlohmann::json json_orario(const tabella_voci& tabella, const std::vector<cella>* celle);
