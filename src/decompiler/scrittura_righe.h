// The recovered lines written as the two texts, in the carried texts'
// conventions: Windows-1252 bytes as the files hold them, CR LF after every
// line, the "[generale]" section first and the carried section names after
// it, and the wide layout: each value right-aligned in its column after the
// comma that ends the field before it.
#pragma once

#include <string>

#include "decompiler/righe_ricostruite.h"

// con_piano: the curves are written (a text compiled without the plan has
// none to give).
std::string testo_linea_ricostruito(const linea_ricostruita& l, bool con_piano);
std::string testo_treno_ricostruito(const treno_ricostruito& t);
