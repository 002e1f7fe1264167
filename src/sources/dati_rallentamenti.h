// The driver's slow-down order form, written blank: the service carries no
// slow-downs, so every row of its table is empty and placeholders stand for
// the line and the train.
#pragma once

#include <string>

// The form as written to its file: Windows-1252, CR LF after every line.
std::string dati_rallentamenti();
