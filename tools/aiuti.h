// The manual pages of both programs and the bash completion of the author's
// tool, written from its table of subcommands (riga_comandi.cpp). The copies
// in docs/man/ and docs/completamento/ are these, byte for byte; a test
// fails when they disagree and tells how to write them again.
#pragma once

#include <string>

// docs/man/scenario.1: the tool, each subcommand with its options and
// example, the exit statuses.
std::string manuale_scenario();

// docs/man/compattatore.1: the program, the files it writes, the exit
// statuses, and the tool's subcommands to go on with.
std::string manuale_compattatore();

// docs/completamento/scenario: completes the subcommands, each one's
// options, and the directory or file it takes.
std::string completamento_scenario();
