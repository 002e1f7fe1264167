// Where each station's row stands in a service text, found by a scan of the
// text of its own. A stopgap: this is the one piece to be replaced by the
// reader's own record of the lines it read, once the reader keeps one; the
// timetable findings (orario/rilievi_orario.h) need only its result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orario/rilievi_orario.h"

// The place of the keyword of every station row of `testo`, in the order the
// reader meets them (the service's order), named `file`. It follows the
// reader's opening and comment rules and the station row's keyword and
// fields (objects/stazione.h); it stops at the end of the text.
std::vector<luogo_stazione> luoghi_stazioni(std::string_view testo, const std::string& file);
