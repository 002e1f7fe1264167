// The record of a set of files being replaced (scrittura_insieme), so that a
// run killed between two of the set's renames never leaves a mixed set for
// longer than the next run. The record is written beside the files once every
// temporary file is complete and before the first rename, and removed after
// the last; whoever holds the directory next (either program, any command of
// the tool, reader or writer) finds it first and completes the renames it
// lists: roll forward, to the new set, which was already whole.
//
// The record is named after the set's first file with ".insieme" and is a
// text: a first line of its own, then one line per file in rename order, the
// temporary file's name, a tab and the file's name, both inside the
// directory. It is itself written to a temporary file and renamed into place,
// so it is there whole or not at all. Completing it renames each temporary
// file still there over its file (one already renamed is gone). A record that
// is not wholly of this form, or lists a name that is not a temporary file of
// its file (temporaneo_di) or leaves the directory, is left alone: only what
// a run of these programs wrote is followed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "driver/esito.h"

inline constexpr std::string_view suffisso_insieme = ".insieme";

// One file of a set: its temporary file and its own name, in one directory.
struct rinomina {
  std::string temporaneo;
  std::string nome;
};

// The record's name for a set whose first file is `primo`.
std::string nome_insieme(const std::string& primo);

// Writes the record of the set `r` (at least one file) into `cartella`.
esito registra_insieme(const std::filesystem::path& cartella, const std::vector<rinomina>& r);

// Removes the record once the renames are done (or given up: what is left is
// then said by the failure).
void chiudi_insieme(const std::filesystem::path& cartella, const std::vector<rinomina>& r);

// Completes every record in `cartella` and removes the temporary files the
// records' own writes left; returns one line for each set completed and each
// file removed. Only for a run that holds the directory alone.
std::vector<std::string> completa_insiemi(const std::filesystem::path& cartella);

// Whether `cartella` holds a record, which a reader must then have completed
// before it reads.
bool insieme_da_completare(const std::filesystem::path& cartella);
