// The compiler: reads the line text and then the service text into the
// model, deleting each once it has been read.
#pragma once

#include "compiler/fonte_testi.h"
#include "model/modello.h"

// Faults are recorded in the model (codice_errore, posizione_errore, and
// the list of faults with the text and line each came from), never thrown.
// A run-time failure in either half is caught here, once: both texts are
// deleted, code 25 is recorded with the failure, the text and the line and
// with the position left as it was, and what had been placed stays.
void memorizza_dati(modello& m, fonte_testi& fonte);
