// Whether the compiled files of a directory are behind its texts: an author
// who edits a text and draws without compiling again would otherwise look at
// the old scenario and not know it.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "driver/nomi_file.h"

// When a text of the scenario in `cartella` (line or service description)
// was written after one of its binary files, the sentence that says so,
// naming the texts; otherwise nothing. Files that are missing are left out.
std::optional<std::string> avviso_testi_recenti(const std::filesystem::path& cartella,
                                                const nomi_file& nomi);

// What a drawing says about it: the warning on `err` ("scenario: warning:
// ...") and the note for the picture, or nothing at all.
std::vector<std::string> note_testi_recenti(const std::filesystem::path& cartella,
                                            const nomi_file& nomi, std::ostream& err);
