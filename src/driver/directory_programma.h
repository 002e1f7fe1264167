// The directory that holds the program file: every file of a run lies there.
#pragma once

#include <filesystem>

// Found at run time from the running executable, not from the current
// directory, so the program can be started from anywhere.
std::filesystem::path directory_programma();
