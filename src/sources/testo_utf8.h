// The texts of the binary files are single-byte Windows-1252; the tool shows
// them on a terminal, in JSON and in SVG, which all want UTF-8.
#pragma once

#include <string>
#include <string_view>

// Each byte becomes its character; the five bytes the code page leaves
// undefined become U+FFFD, so the result is always valid UTF-8.
std::string da_cp1252(std::string_view testo);

// The text as da_cp1252 gives it, for a terminal: what a terminal would act
// on, or could not show, is written as a visible escape, so that a file
// cannot forge output. The control bytes 00 to 1F and 7F, and the five
// undefined bytes, become \xNN (ESC is \x1b); a backslash and a double quote,
// which could end a quoted text or begin a forged escape, become \\ and \".
std::string testo_visibile(std::string_view testo);
