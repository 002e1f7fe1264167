// The three binary files the simulator loads, each the packed image of one
// array of the model. Each function returns the whole file as one buffer; the
// driver writes it in one go.
#pragma once

#include <string>

#include "model/modello.h"

// "_linea.dat": every plan element, coordinate 0 of every metre, then
// coordinate 1, each as a 2-byte tag and its value. Needs the plan.
std::string codifica_tracciato(const modello& m);

// ".sim": the 87 table records, each its fields in the order of campi_voce.
std::string codifica_tabella(const modello& m);

// ".dat": every cell, byte_cella bytes each. Needs a sized grid.
std::string codifica_celle(const modello& m);
