// The error box: " Errore n. " and the number; the program then ends.
#pragma once

#include <string>

#include "driver/finestra.h"

// The box's message for the error number a (leading blank kept).
std::string messaggio_errore(const std::string& a);

// Shows the box and, once it is closed, returns the error box's exit status,
// with which the caller ends the program at once: no further step may run
// and nothing more may be written.
int errore(finestra& f, const std::string& a);
