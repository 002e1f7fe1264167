// The reader of the service description: the second half of memorizza_dati.
// Its rows are those of descrizione_treno, read by the skeleton of
// lettura_testo.h.
#pragma once

#include <cstdint>

#include "compiler/fonte_testi.h"
#include "model/modello.h"

// Reads the service text into the model, once the line half has sized the
// grid: the general values of records 84 and 86, the speed and adhesion
// steps, signals, slow-downs, code points and stations (records 1 up to the
// record below `prossima_voce_cartello`, the next name-board record). Faults
// are recorded in the model (with the text and the line they came from); the
// service text is deleted on every path. A run-time failure (a missing or
// empty text, a text that ends inside a line's values, a value that does not
// fit its field) leaves as guasto_esecuzione for memorizza_dati to record.
void leggi_treno(modello& m, fonte_testi& fonte, int32_t prossima_voce_cartello);
