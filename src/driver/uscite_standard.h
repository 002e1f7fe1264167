// The edges of both programs' standard output and standard error: a write to
// either that failed (a full disk, /dev/full) ends the program with status 1
// instead of passing for a clean run, and the failure of standard output is
// reported on standard error, where that still works.
#pragma once

// Puts std::cout on a buffer of its own over descriptor 1, which keeps the
// reason of the first write that failed (a stream's own buffer forgets it).
// Called once, first thing in main, by a program that writes there.
void controlla_uscita_standard();

// The last step of main: flushes and checks both streams. Returns `stato`,
// or uscita_file_non_scritto when either failed. `programma` heads the
// message.
int chiudi_uscite_standard(const char* programma, int stato);
