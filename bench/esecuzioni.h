// Paired whole runs of the benchmark program (misure --coppie): a command
// against another, usually a program against the copy of the files it
// writes, run alternately, with their times, page faults, peaks of memory
// and the aims beside them.
#pragma once

// misure --coppie N LABEL_A LABEL_B -- COMMAND_A... -- COMMAND_B...
// Prints the table; 0, 1 when a run failed, 2 when the arguments are wrong.
int misura_coppie(int argc, char** argv);
