// The error box: " Errore n. " and the number, then the program ends.
#pragma once

#include <string>

#include "driver/finestra.h"

// The box's message for the error number a (leading blank kept).
std::string messaggio_errore(const std::string& a);

// Shows the box and, once it is closed, ends the program at once with the
// error box's exit status: no further step runs and nothing more is written.
[[noreturn]] void errore(finestra& f, const std::string& a);
