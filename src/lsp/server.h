// The language server: JSON-RPC 2.0 messages in, replies and notifications
// out, over the framing of lsp/cornice.h. It keeps the open texts, checks
// each pair of them when they change (the check waits while further edits
// are queued, so a result is never published for a text older than the one
// the editor holds, and each carries the version it was made from), and
// answers hover, completion, signature help, document symbols, inlay hints,
// code actions and formatting from the keyword descriptions.
//
// Whatever arrives, it answers with a reply or a protocol error and goes on,
// or ends cleanly: malformed JSON is a parse error, an unknown method an
// error (an unknown notification is passed over), a request about a text
// that is not open an invalid-parameters error, a message past the size
// limit or a client that went away ends the run.
#pragma once

#include <functional>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>

#include "lsp/documenti.h"
#include "lsp/posizioni.h"

class server_lsp {
 public:
  // `invia` sends one message to the client.
  server_lsp(std::function<void(const nlohmann::json&)> invia, std::string versione);

  // One message's body, as read from the client.
  void ricevi(const std::string& corpo);

  // Checks the pairs changed since the last check and publishes their
  // diagnostics.
  void pubblica_in_sospeso();

  // Set by "exit": the run ends with `stato_uscita()` (0 after "shutdown",
  // 1 without).
  bool finito() const { return finito_; }
  int stato_uscita() const { return chiuso_ ? 0 : 1; }
  // Whether any message came.
  bool ricevuto() const { return ricevuto_; }

  // Sends an error reply that answers no request (the message could not be
  // read).
  void errore_senza_richiesta(int codice, const std::string& messaggio);

 private:
  void richiesta(const nlohmann::json& id, const std::string& metodo,
                 const nlohmann::json& parametri);
  void notifica(const std::string& metodo, const nlohmann::json& parametri);
  nlohmann::json inizializza(const nlohmann::json& parametri);
  void segna(const documento& d);
  void pubblica(const std::string& uri, const nlohmann::json& diagnostiche);

  std::function<void(const nlohmann::json&)> invia_;
  std::string versione_;
  documenti aperti_;
  codifica_posizioni codifica_ = codifica_posizioni::utf16;
  bool iniziato_ = false;
  bool ricevuto_ = false;
  bool chiuso_ = false;               // "shutdown" came
  bool finito_ = false;               // "exit" came
  std::set<std::string> in_sospeso_;  // URIs of texts whose pair must be checked again
  std::set<std::string> pubblicati_;  // URIs that have diagnostics shown
};

// Serves the client on `in` and `out` until "exit" or the end of `in`.
// Returns the exit status: 0 after "shutdown" then "exit", or when `in`
// ended before any message; else 1.
int esegui_server_lsp(std::istream& in, std::ostream& out, const std::string& versione);
