// A language-server client for the tests: a transcript of messages framed
// as a client frames them, run through the server in one go, and the
// server's messages read back.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "lsp/cornice.h"
#include "lsp/server.h"

class trascrizione {
 public:
  trascrizione& grezzo(const std::string& byte) {
    in_ += byte;
    return *this;
  }
  trascrizione& messaggio(const nlohmann::json& m) {
    const std::string corpo = m.dump();
    return grezzo("Content-Length: " + std::to_string(corpo.size()) + "\r\n\r\n" + corpo);
  }
  trascrizione& richiesta(int id, const std::string& metodo, const nlohmann::json& parametri) {
    return messaggio({{"jsonrpc", "2.0"}, {"id", id}, {"method", metodo}, {"params", parametri}});
  }
  trascrizione& notifica(const std::string& metodo, const nlohmann::json& parametri) {
    return messaggio({{"jsonrpc", "2.0"}, {"method", metodo}, {"params", parametri}});
  }
  // "initialize" (id 0) with the position encodings offered, "initialized".
  trascrizione& inizia(const std::vector<std::string>& codifiche = {}) {
    nlohmann::json c = nlohmann::json::object();
    if (!codifiche.empty()) c["general"] = {{"positionEncodings", codifiche}};
    richiesta(0, "initialize", {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", c}});
    return notifica("initialized", nlohmann::json::object());
  }
  trascrizione& apri(const std::string& uri, const std::string& testo, int versione = 1) {
    return notifica(
        "textDocument/didOpen",
        {{"textDocument",
          {{"uri", uri}, {"languageId", "plaintext"}, {"version", versione}, {"text", testo}}}});
  }
  trascrizione& chiudi_bene() {
    richiesta(9999, "shutdown", nullptr);
    return notifica("exit", nullptr);
  }
  const std::string& byte() const { return in_; }

 private:
  std::string in_;
};

struct risposte {
  int stato = 0;
  std::vector<nlohmann::json> messaggi;

  // The reply to request `id`; a failure when there is none.
  nlohmann::json a(int id) const {
    for (const nlohmann::json& m : messaggi) {
      if (m.contains("id") && m["id"] == id) return m;
    }
    ADD_FAILURE() << "no reply to request " << id;
    return nlohmann::json::object();
  }
  // The diagnostics published for `uri`, in the order sent.
  std::vector<nlohmann::json> diagnostiche(const std::string& uri) const {
    std::vector<nlohmann::json> r;
    for (const nlohmann::json& m : messaggi) {
      if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri) {
        r.push_back(m["params"]);
      }
    }
    return r;
  }
};

// Runs the server over the transcript; each message it wrote is read back
// through the same framing.
inline risposte esegui(const trascrizione& t) {
  std::istringstream in(t.byte());
  std::ostringstream out;
  risposte r;
  r.stato = esegui_server_lsp(in, out, "prova");
  std::istringstream letti(out.str());
  for (;;) {
    const messaggio_letto m = leggi_messaggio(letti);
    if (m.esito != esito_cornice::messaggio) break;
    r.messaggi.push_back(nlohmann::json::parse(m.corpo));
  }
  return r;
}
