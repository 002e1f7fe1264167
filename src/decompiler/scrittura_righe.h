// The recovered lines written as the two texts, through the keyword
// descriptions the readers use: each line is its row's keyword as the writer
// writes it and the row's fields in the row's order; each text is the
// description's section names in order, each followed by the lines of the
// rows the writer puts under it, row by row in the writer's order, each
// row's lines in the order recovered. The carried texts' conventions:
// Windows-1252 bytes as the files hold them, CR LF after every line,
// "[generale]" first, the general values four blanks after their comma,
// every other value right-aligned in its column (positions and lengths in
// metres in a wider one), a text field last; the station and signal sections
// open with a comment line naming the fields over their columns.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decompiler/righe_ricostruite.h"

// Each takes the lines of its text from `righe`, which may hold both texts'.
std::string testo_linea_ricostruito(const std::vector<riga_ricostruita>& righe);
// stazioni_in_fondo: the stations' lines come after the signals' and the
// code points', so that their approach markers lie over the signals'.
std::string testo_treno_ricostruito(const std::vector<riga_ricostruita>& righe,
                                    bool stazioni_in_fondo);

// One line as the writer lays it out, without its line end: the keyword
// field `parola`, then each of the row's fields from `valori` (as written,
// in the row's order, at most one per field) after its comma.
std::string riga_scritta(const descrizione_riga& d, std::string_view parola,
                         std::span<const std::string> valori);
