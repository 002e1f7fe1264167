// The command line of the author's tool: subcommands, their options, help
// and usage errors (exit status 2).
#pragma once

#include <ostream>

// Runs the command the arguments name; help goes to `out`, usage errors and
// failures to `err`. Returns the exit status.
int esegui_scenario(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
