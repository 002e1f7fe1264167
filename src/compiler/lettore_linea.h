// The line text's reader: the first half of the compiler. It sizes the cell
// grid (and, with j non-zero, the plan) from the route length, stores the
// general values in the table and lays the route's features on the grid. Its
// rows are those of descrizione_linea, read by the skeleton of
// lettura_testo.h.
#pragma once

#include <cstdint>

#include "compiler/fonte_testi.h"
#include "model/modello.h"

// Reads the line text of `fonte` into the model and deletes the text, except
// when it is missing (code 101). A fault that ends the reading is recorded
// in the model with the text and line it came from. True when the service
// text is to be read next: the reading ran to the end of the text or stopped
// at a position beyond the grid (code 15). `prossima_voce_cartello` receives
// the record below the last name-board text (80 with no boards), the bound
// of the station records. A text that ends inside an entry's values, a value
// beyond 32 bits and a text without a route length whose grid or plan is
// needed are run-time failures (guasto_esecuzione) left to the caller.
bool leggi_linea(modello& m, fonte_testi& fonte, int32_t& prossima_voce_cartello);
