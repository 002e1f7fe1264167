// Orders the three kilometric-progressive changes of records 81 to 83.
#pragma once

#include "model/modello.h"

// Reads the changes the line reader stored as "tre" (81), "due" (82) and
// "uno" (83), each (inizio = position, fine = new progressive value,
// posizione = flag), and rewrites the three records in descending order of
// position; when every position is 0 the order goes by the values. A
// greatest position shared by two changes, or no positive value when all
// positions are 0, clears all three records. Afterwards a flag of 1 adds 100
// to its record's value. A value pushed beyond 32 bits is a run-time failure.
void progressive_ordina(modello& m);
