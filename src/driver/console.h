// The programs' edges to their console: the command line as UTF-8 texts and
// the console set to show UTF-8, whatever the system hands a program. One
// side per system, picked by the build: POSIX (console.cpp: both as they
// are) or Windows (console_win32.cpp: the wide command line, so a folder
// named with any letters reaches the program whole; the console's output
// code page set to UTF-8, so accented names in messages read right).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Called first thing in main.
void prepara_console();

// The program's arguments, argv[0] included, as UTF-8.
std::vector<std::string> argomenti_utf8(int argc, char** argv);

// The path a UTF-8 text names (an argument, a file name made from the
// scenario name), read as UTF-8 on every system: a path made from a plain
// string is read in the C library's locale on Windows.
std::filesystem::path percorso_utf8(const std::string& argomento);

// A path as messages give it, in UTF-8 on every system: a path's plain
// string is in the C library's locale on Windows, which cannot hold every
// letter.
std::string testo_percorso(const std::filesystem::path& percorso);
