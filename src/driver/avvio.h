// Start-up: the whole run of the program.
#pragma once

#include <filesystem>
#include <string>

#include "driver/finestra.h"
#include "sources/scenario_portato.h"

struct esito_avvio {
  int stato = 0;          // exit status of the program
  std::string messaggio;  // what to report on standard error, if anything
};

// Shows the window, writes the texts and documents into `cartella`, runs the
// build with j = 1 and closes the window. Every ending, the error box's
// included (shown here), comes back as a status and a message for the caller
// to report once and end the program with. A run stopped before its end (a
// file not read or written, no route length) also shows its message through
// the window's mostra_arresto before the window closes.
esito_avvio avvio(finestra& f, const std::filesystem::path& cartella);
