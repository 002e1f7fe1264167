// The texts of the binary files are single-byte Windows-1252; the tool shows
// them on a terminal, in JSON and in SVG, which all want UTF-8.
#pragma once

#include <string>
#include <string_view>

// Each byte becomes its character; the five bytes the code page leaves
// undefined become U+FFFD, so the result is always valid UTF-8.
std::string da_cp1252(std::string_view testo);
