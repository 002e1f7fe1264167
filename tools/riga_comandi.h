// The command line of the author's tool: subcommands, their options, help
// and usage errors (exit status 2).
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs the command the arguments name; help goes to `out`, usage errors and
// failures to `err`. Returns the exit status.
int esegui_scenario(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The command line as its help describes it, for the manual pages and the
// shell completion.
struct opzione_descritta {
  std::vector<std::string> nomi;  // "-o", "--output"; a positional's own name, "DIR"
  std::string valore;             // what follows it, "TEXT"; empty for a flag
  std::string aiuto;
  std::string predefinito;
  bool posizionale = false;
  bool richiesta = false;
};
struct sottocomando_descritto {
  std::string nome;
  std::string aiuto;
  std::string esempio;
  std::vector<opzione_descritta> opzioni;  // DIR or FILE, then --help and the others
};
struct riga_comandi_descritta {
  std::string descrizione;
  std::vector<opzione_descritta> opzioni;            // the tool's own: --help, --version
  std::vector<sottocomando_descritto> sottocomandi;  // in the table's order
};
riga_comandi_descritta descrivi_riga_comandi();
