// The lines that tell a scenario author about the faults the compiler and
// the completion pass recorded: for each fault, the text and its line, then
// the driver's description of the fault, then what the fault value says
// stood in the way (or, for a run-time failure, which one it was). The lines
// are made from the recorded fault values alone.
#pragma once

#include <filesystem>
#include <string>

#include "model/modello.h"

// "DIR/X_1-.txt:12: fault 16 at 2550 m: signal on a cell that is already
// taken: cell 52 (2600 to 2649 m) holds the stop cell of station "ALFA"
// (record 1)". A fault of no line leaves the line number out; one of the
// completion pass names the pass instead of a text. A fault whose reading
// stopped on a code an earlier fault left names its own text, line and
// position, then gives the earlier fault's line: "DIR/X_1-.txt:56: stopped
// at 2550 m by the fault recorded before it: DIR/X_linea.txt:60: fault 15 at
// ...". `m` is the model that recorded `g`.
std::string riga_di_guasto(const modello& m, const guasto& g,
                           const std::filesystem::path& testo_linea,
                           const std::filesystem::path& testo_treno);

// The line of the fault recorded last; empty when no fault was recorded.
std::string riga_guasto(const modello& m, const std::filesystem::path& testo_linea,
                        const std::filesystem::path& testo_treno);

// What stood in the way, in words: what the refusing cell held, that it lies
// outside the grid, where the grid ends, or the station area before; for a
// run-time failure, which one it was. Empty when the fault says nothing more.
std::string dettaglio_guasto(const guasto& g);
