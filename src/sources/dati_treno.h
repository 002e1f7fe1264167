// The service description of the carried train, as the compiler reads it.
#pragma once

#include <string>

#include "sources/tabella_righe.h"

// The line table: the text's 204 lines, then the end marker.
const tabella_righe& righe_treno();

// The text's bytes: every line of the table followed by CR LF, in Windows-1252.
std::string dati_treno();
