// Plain names for what the binary files hold: the type of a cell and the use
// of a table record.
#pragma once

#include <cstdint>

#include "model/modello.h"

// "no object", "signal", "station stop cell", ...; "unknown type" for a code
// no placement writes.
const char* nome_tipo_cella(uint8_t tipo);

// What record k holds: "unused", "station", "name board text", "empty",
// "kilometric-progressive change", "route", "scenario", "train". Records 1 to
// 80 are told apart by their content: a board text has a name and no number.
const char* ruolo_voce(int k, const voce& v);

// Whether the record holds nothing: every number 0 and an empty name.
bool voce_vuota(const voce& v);
