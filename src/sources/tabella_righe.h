// Every writer keeps its text as a line table: a fixed array of 1001 lines,
// the text's lines first, then the end marker. The text is every line before
// the marker, each followed by CR LF, converted to Windows-1252.
#pragma once

#include <array>
#include <string>

inline constexpr int righe_tabella = 1001;
inline constexpr const char* fine_tabella = "riferimento fine del file";

using tabella_righe = std::array<const char*, righe_tabella>;

// The text of the table: lines up to (not including) the end marker, compared
// exactly. A table without a marker ends at its last filled line.
std::string testo_da_righe(const tabella_righe& righe);
