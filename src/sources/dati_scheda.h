// The driver's timetable sheet: four sheets drawn with characters, the first
// for train 57291 from Roma Termini to Terontola, the second for train 57290
// on to Perugia, the last two blank forms. Fixed text: nothing of the model
// enters it.
#pragma once

#include <string>

// The sheet as written to its file: Windows-1252, CR LF after every line.
std::string dati_scheda();
