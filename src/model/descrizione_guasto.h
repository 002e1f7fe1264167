// The one line that reports a fault the compiler or the completion pass
// recorded: its code, its position when the code carries one, and what it
// means. The caller puts the program's name before it.
#pragma once

#include <cstdint>
#include <string>

// "fault 16 at 2550 m: signal on a cell that is already taken", or, for a
// code without a position, "fault 25: run-time failure while reading the
// source texts".
std::string descrizione_guasto(int32_t codice, int32_t posizione);
