#include "servi_editor.h"

#include <cstdio>
#include <iostream>

#include "lsp/server.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <csignal>
#endif

int servi_editor(std::ostream& out) {
#ifdef _WIN32
  // The framing counts bytes: no CR may be added or taken away.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#else
  // A client that went away is a failed write, not a signal that ends the
  // run.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  // Its own buffer on standard input, which tells whether more waits.
  std::ios::sync_with_stdio(false);
  return esegui_server_lsp(std::cin, out, VERSIONE_SCENARIO);
}
