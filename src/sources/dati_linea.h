// The line description of the carried route, as the compiler reads it.
#pragma once

#include <string>

#include "sources/tabella_righe.h"

// The line table: the text's 173 lines, then the end marker.
const tabella_righe& righe_linea();

// The text's bytes: every line of the table followed by CR LF, in Windows-1252.
std::string dati_linea();
