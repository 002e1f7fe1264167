// Texts are kept in the source as UTF-8 and written as Windows-1252, one byte
// per character. This is the one conversion every writer uses.
#pragma once

#include <string>
#include <string_view>

// Each character the code page can hold becomes its byte; any other (and any
// malformed UTF-8 sequence) becomes "?".
std::string in_cp1252(std::string_view utf8);
