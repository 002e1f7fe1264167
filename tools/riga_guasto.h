// The one line that tells a scenario author about the fault the compiler or
// the completion pass recorded: the text and its line, then the driver's
// description of the fault, then, where the model can tell, what stands in
// the way.
#pragma once

#include <filesystem>
#include <string>

#include "model/modello.h"

// "DIR/X_1-.txt:12: fault 16 at 2550 m: signal on a cell that is already
// taken: cell 52 (2600 to 2649 m) holds the stop cell of station "ALFA"
// (record 1)". A fault of no line leaves the line number out; one of the
// completion pass names the pass instead of a text. Empty when no fault was
// recorded.
std::string riga_guasto(const modello& m, const std::filesystem::path& testo_linea,
                        const std::filesystem::path& testo_treno);

// What stands in the cell that refused the fault's object, for the codes
// whose cell follows from the position alone (6, 7, 16, 18, 21), or where the
// grid ends (15), or the station area before (22). Empty otherwise.
std::string dettaglio_guasto(const modello& m);
