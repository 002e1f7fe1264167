// The lsp command: the language server for the author's editor, on standard
// input and output (lsp/server.h).
#pragma once

#include <ostream>

// Serves the editor until it says "exit" or goes away; the exit status is
// the server's. Its replies go to `out`, which must be standard output.
int servi_editor(std::ostream& out);
