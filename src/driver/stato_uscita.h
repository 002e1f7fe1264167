// Exit statuses of the program, one table for every way a run can end.
#pragma once

inline constexpr int uscita_riuscita = 0;
inline constexpr int uscita_file_non_scritto = 1;   // a file could not be read, written or deleted
inline constexpr int uscita_uso = 2;                // author tool: wrong command line
inline constexpr int uscita_errore_box = 3;         // the error box was shown (integrity check)
inline constexpr int uscita_guasto_registrato = 4;  // the compiler or the pass recorded a fault
inline constexpr int uscita_griglia_assente = 5;    // no route length: no binary file written
// author tool's decompile: texts written, but they do not compile back into
// the same files, or compiling them records a fault
inline constexpr int uscita_non_esatta = 6;
