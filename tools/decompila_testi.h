// The decompile command: the compiled files of a directory turned back into
// the line and service texts that compile into them, written beside them.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

// Reads "<nome>_<treno>.sim", ".dat" and, when present, "<nome>_linea.dat" in
// `cartella` and writes "<nome>_linea.txt" and "<nome>_<treno>-.txt" there;
// texts already there are kept unless `sostituisci`, and the binary files are
// never changed. Names the files written on `out`. Files that no text can
// have produced are refused on `err` with the file, the record, cell or metre
// and what is wrong, and nothing is written. Texts that do not compile back
// into the same files, or whose build records a fault (files compiled from
// faulty texts), are written with a warning on `err`. Returns the exit
// status: 0 for an exact round trip, 6 for one that is not, 1 for a refusal
// or a file that cannot be read or written.
int decompila_testi(const std::filesystem::path& cartella, const std::string& nome,
                    const std::string& treno, bool sostituisci, std::ostream& out,
                    std::ostream& err);
