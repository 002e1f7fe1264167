/*
 * Turns each message body into a reply or notifications. ricevi parses the body and splits it into
 * a request or a notification. richiesta answers requests by handing a contesto_lsp, built from
 * the open text, to the feature functions, and notifica applies the text-sync notifications. Edits
 * only queue URIs in in_sospeso_ through segna; pubblica_in_sospeso later checks each queued pair
 * once and publishes through pubblica, which records in pubblicati_ the URIs that show findings.
 * The flags keep the call order: before initialize and after shutdown, only initialize and exit
 * are acted on. esegui_server_lsp drives the read loop over the framed stream.
 */
#include "lsp/server.h"

#include <stdexcept>

#include "lsp/aiuto.h"
#include "lsp/azioni.h"
#include "lsp/completamento.h"
#include "lsp/contesto.h"
#include "lsp/cornice.h"
#include "lsp/diagnostiche.h"
#include "lsp/formattazione.h"
#include "lsp/simboli.h"

using nlohmann::json;

namespace {

// The protocol's error codes.
constexpr int errore_analisi = -32700;
constexpr int richiesta_non_valida = -32600;
constexpr int metodo_sconosciuto = -32601;
constexpr int parametri_non_validi = -32602;
constexpr int errore_interno = -32603;
// -32002 is the protocol's code for a request that comes before initialize; the others are the
// standard JSON-RPC 2.0 codes.
constexpr int non_iniziato = -32002;

// The answer to a request whose parameters could not be read.
json parametri_rifiutati(const json& id, const std::exception& e) {
  // Used for std::invalid_argument and for the JSON library's exceptions (a missing key from at(),
  // a wrong type from get()), with the exception's own message appended.
  return {{"jsonrpc", "2.0"},
          {"id", id},
          {"error",
           {{"code", parametri_non_validi},
            {"message", std::string("the parameters are not valid: ") + e.what()}}}};
}

// A reply that says why the request was refused.
struct rifiuto : std::runtime_error {
  // Derives from std::runtime_error, so richiesta must catch it before its std::exception handler,
  // or its code would be reported as an internal error.
  rifiuto(int c, const std::string& m) : std::runtime_error(m), codice(c) {}
  int codice;
};

// The protocol's incremental sync kind: didChange may carry ranged edits, though a change without
// a range is still taken as the whole text.
constexpr int sincronia_incrementale = 2;

// The editor's language ids for the two texts.
genere_testo genere_da_lingua(const std::string& lingua) {
  if (lingua == "scenario-line") return genere_testo::linea;
  if (lingua == "scenario-service") return genere_testo::servizio;
  return genere_testo::sconosciuto;
}

}  // namespace

server_lsp::server_lsp(std::function<void(const json&)> invia, std::string versione)
    : invia_(std::move(invia)), versione_(std::move(versione)) {}

void server_lsp::errore_senza_richiesta(int codice, const std::string& messaggio) {
  // Counts as a message received, so esegui_server_lsp returns 1 when the input ends after nothing
  // but framing errors.
  ricevuto_ = true;
  invia_(
      {{"jsonrpc", "2.0"}, {"id", nullptr}, {"error", {{"code", codice}, {"message", messaggio}}}});
}

void server_lsp::ricevi(const std::string& corpo) {
  ricevuto_ = true;
  // Parsed without exceptions: a malformed body becomes a discarded value instead of throwing out
  // of the read loop.
  const json m = json::parse(corpo, nullptr, false);
  if (m.is_discarded()) {
    errore_senza_richiesta(errore_analisi, "the message is not JSON");
    return;
  }
  if (!m.is_object() || !m.contains("method") || !m["method"].is_string()) {
    // A reply from the client (to a request the server never makes) is
    // passed over; anything else is not a request.
    if (m.is_object() && m.contains("id") && (m.contains("result") || m.contains("error"))) return;
    // Only an id that could be a request's is sent back: any other could be
    // nested without end.
    json id = nullptr;
    if (m.is_object() && m.contains("id") && (m["id"].is_string() || m["id"].is_number_integer())) {
      id = m["id"];
    }
    invia_({{"jsonrpc", "2.0"},
            {"id", id},
            {"error", {{"code", richiesta_non_valida}, {"message", "not a request"}}}});
    return;
  }
  const std::string metodo = m["method"].get<std::string>();
  // A message without params gets an empty object, so a handler that needs a key fails in at()
  // with a JSON exception.
  const json parametri = m.contains("params") ? m["params"] : json::object();
  // Every message except these three sync notifications flushes the queue first, and that includes
  // notifications such as exit.
  const bool sincronia = metodo == "textDocument/didOpen" || metodo == "textDocument/didChange" ||
                         metodo == "textDocument/didClose";
  // A request answers the text as it is now, after its diagnostics.
  if (!sincronia) pubblica_in_sospeso();
  if (m.contains("id")) {
    const json& id = m["id"];
    // An id that is neither a string nor an integer (null, a float, an object) is refused, and the
    // reply carries a null id instead of the one given.
    if (!id.is_string() && !id.is_number_integer()) {
      invia_({{"jsonrpc", "2.0"},
              {"id", nullptr},
              {"error", {{"code", richiesta_non_valida}, {"message", "the id is not valid"}}}});
      return;
    }
    richiesta(id, metodo, parametri);
  } else {
    notifica(metodo, parametri);
  }
}

void server_lsp::richiesta(const json& id, const std::string& metodo, const json& parametri) {
  json risultato;
  try {
    // Tested before iniziato_ so that it can run first; a second initialize reaches inizializza,
    // which refuses it.
    if (metodo == "initialize") {
      risultato = inizializza(parametri);
    } else if (!iniziato_) {
      throw rifiuto(non_iniziato, "the server is not initialized");
    } else if (chiuso_) {
      throw rifiuto(richiesta_non_valida, "the server was shut down");
    } else if (metodo == "shutdown") {
      // Only marks the state: the texts stay open, the reply is a null result, and a later exit
      // ends the run with status 0.
      chiuso_ = true;
      risultato = nullptr;
    } else {
      // An unknown method is recognised only after both checks, so before initialize or after
      // shutdown it gets those errors instead of method-not-found.
      const bool noto = metodo == "textDocument/hover" || metodo == "textDocument/completion" ||
                        metodo == "textDocument/signatureHelp" ||
                        metodo == "textDocument/documentSymbol" ||
                        metodo == "textDocument/inlayHint" || metodo == "textDocument/codeAction" ||
                        metodo == "textDocument/formatting";
      if (!noto) throw rifiuto(metodo_sconosciuto, "unknown method " + metodo);
      // Every listed method needs an open text; a missing textDocument or uri throws a JSON
      // exception and becomes an invalid-parameters error.
      const std::string uri = parametri.at("textDocument").at("uri").get<std::string>();
      const documento* d = aperti_.trova(uri);
      if (d == nullptr) throw rifiuto(parametri_non_validi, "the document is not open: " + uri);
      // Built per request from the found text, the set of open texts and the encoding negotiated
      // at initialize.
      const contesto_lsp c{*d, aperti_, codifica_};
      if (metodo == "textDocument/hover") {
        risultato = aiuto_campo(c, parametri.at("position"));
      } else if (metodo == "textDocument/completion") {
        risultato = completa(c, parametri.at("position"));
      } else if (metodo == "textDocument/signatureHelp") {
        risultato = firma_riga(c, parametri.at("position"));
      } else if (metodo == "textDocument/documentSymbol") {
        risultato = simboli(c);
      } else if (metodo == "textDocument/inlayHint") {
        risultato = suggerimenti(c, parametri.at("range"));
      } else if (metodo == "textDocument/codeAction") {
        risultato = azioni(c, parametri);
      } else {
        // Formatting is the only method of the list left at this point.
        risultato = formatta(c);
      }
    }
  } catch (const rifiuto& e) {
    invia_(
        {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", e.codice}, {"message", e.what()}}}});
    return;
  } catch (const std::invalid_argument& e) {
    // std::invalid_argument is treated like the JSON library's errors, as bad parameters; any
    // other exception becomes an internal error carrying its message.
    invia_(parametri_rifiutati(id, e));
    return;
  } catch (const json::exception& e) {
    invia_(parametri_rifiutati(id, e));
    return;
  } catch (const std::exception& e) {
    invia_({{"jsonrpc", "2.0"},
            {"id", id},
            {"error", {{"code", errore_interno}, {"message", e.what()}}}});
    return;
  }
  // Reached only when nothing was thrown, so each request gets exactly one reply.
  invia_({{"jsonrpc", "2.0"}, {"id", id}, {"result", risultato}});
}

json server_lsp::inizializza(const json& parametri) {
  if (iniziato_) throw rifiuto(richiesta_non_valida, "the server is already initialized");
  // UTF-8 positions when the client offers them: no conversion either way.
  codifica_ = codifica_posizioni::utf16;
  if (parametri.is_object() && parametri.contains("capabilities")) {
    const json& g = parametri["capabilities"];
    if (g.is_object() && g.contains("general") && g["general"].is_object() &&
        g["general"].contains("positionEncodings") &&
        g["general"]["positionEncodings"].is_array()) {
      for (const json& e : g["general"]["positionEncodings"]) {
        if (e == "utf-8") codifica_ = codifica_posizioni::utf8;
      }
    }
  }
  iniziato_ = true;
  // The reply states the chosen encoding; "[" triggers completion and "," triggers or retriggers
  // signature help.
  return {
      {"capabilities",
       {{"positionEncoding", codifica_ == codifica_posizioni::utf8 ? "utf-8" : "utf-16"},
        {"textDocumentSync", {{"openClose", true}, {"change", sincronia_incrementale}}},
        {"hoverProvider", true},
        {"completionProvider", {{"triggerCharacters", json::array({"["})}}},
        {"signatureHelpProvider",
         {{"triggerCharacters", json::array({","})}, {"retriggerCharacters", json::array({","})}}},
        {"documentSymbolProvider", true},
        {"inlayHintProvider", true},
        {"codeActionProvider", {{"codeActionKinds", json::array({"quickfix"})}}},
        {"documentFormattingProvider", true}}},
      {"serverInfo", {{"name", "scenario"}, {"version", versione_}}}};
}

void server_lsp::notifica(const std::string& metodo, const json& parametri) {
  // exit is honoured in any state, before initialize too; stato_uscita then gives 1 unless
  // shutdown came first.
  if (metodo == "exit") {
    finito_ = true;
    return;
  }
  // Every other notification is dropped before initialize and after shutdown.
  if (!iniziato_ || chiuso_) return;
  try {
    if (metodo == "textDocument/didOpen") {
      const json& t = parametri.at("textDocument");
      documento& d = aperti_.apri(t.at("uri").get<std::string>(), t.at("text").get<std::string>(),
                                  t.contains("version") ? intero_lsp(t["version"]) : 0,
                                  genere_da_lingua(t.value("languageId", std::string())));
      segna(d);
    } else if (metodo == "textDocument/didChange") {
      const json& t = parametri.at("textDocument");
      documento* d = aperti_.trova(t.at("uri").get<std::string>());
      if (d == nullptr) return;
      // Changes are applied in the order sent, each to the text the previous one left.
      for (const json& m : parametri.at("contentChanges")) {
        if (m.contains("range")) {
          const json& r = m["range"];
          d->modifica(posizione_da_json(r.at("start")), posizione_da_json(r.at("end")),
                      m.at("text").get<std::string>(), codifica_);
        } else {
          // A change without a range replaces the whole text and keeps the current version until
          // the notification's version is set below.
          d->sostituisci(m.at("text").get<std::string>(), d->versione());
        }
      }
      // Set after every change of the batch, so a published result carries the version of the text
      // the batch produced.
      if (t.contains("version")) d->versione(intero_lsp(t["version"]));
      segna(*d);
    } else if (metodo == "textDocument/didClose") {
      const std::string uri = parametri.at("textDocument").at("uri").get<std::string>();
      const documento* d = aperti_.trova(uri);
      if (d == nullptr) return;
      // The pair is taken before chiudi, while d still refers to an open text.
      const std::optional<coppia_testi> c = aperti_.coppia_di(*d);
      aperti_.chiudi(uri);
      // Dropped from the queue so that pubblica_in_sospeso never checks the closed text.
      in_sospeso_.erase(uri);
      // Its findings go with it; its pair's open text is checked again,
      // against the file on disk.
      if (pubblicati_.count(uri)) pubblica(uri, json::array());
      if (c) {
        // Both paths of the pair are looked up, the closed text's own included; only texts still
        // open are queued.
        for (const std::string& p : {c->linea, c->servizio}) {
          if (const documento* o = aperti_.di_percorso(p)) in_sospeso_.insert(o->uri());
        }
      }
    }
  } catch (const std::exception&) {
    // A notification has no reply: one that cannot be read is passed over.
  }
}

void server_lsp::segna(const documento& d) {
  in_sospeso_.insert(d.uri());
  // A change to a line text moves what the service text places.
  const std::optional<coppia_testi> c = aperti_.coppia_di(d);
  if (!c) return;
  // Whatever kind d is, every other open service text whose pair names the same line text is
  // queued too, so each train on that line is checked again.
  for (const auto& [uri, o] : aperti_.tutti()) {
    if (o->nome().genere == genere_testo::servizio && o->percorso() != d.percorso()) {
      const std::optional<coppia_testi> oc = aperti_.coppia_di(*o);
      if (oc && oc->linea == c->linea) in_sospeso_.insert(uri);
    }
  }
}

void server_lsp::pubblica(const std::string& uri, const json& diagnostiche) {
  json p = {{"uri", uri}, {"diagnostics", diagnostiche}};
  // Only an open text's findings carry a version; findings for a file that is not open carry none.
  if (const documento* d = aperti_.trova(uri)) p["version"] = d->versione();
  // Only non-empty lists are recorded, so callers know where an empty list is needed to clear what
  // the editor shows.
  if (diagnostiche.empty()) {
    pubblicati_.erase(uri);
  } else {
    pubblicati_.insert(uri);
  }
  invia_({{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"}, {"params", p}});
}

void server_lsp::pubblica_in_sospeso() {
  if (in_sospeso_.empty()) return;
  std::set<std::string> uri;
  // Swapped out first: the queue is empty during the check, and anything queued meanwhile waits
  // for the next call.
  uri.swap(in_sospeso_);
  std::set<coppia_testi> fatte;
  std::map<std::string, json> per_uri;
  for (const std::string& u : uri) {
    const documento* d = aperti_.trova(u);
    if (d == nullptr) continue;
    // Each queued open text gets an entry even when nothing is found, so its old findings are
    // cleared.
    per_uri.try_emplace(u, json::array());
    const std::optional<coppia_testi> c = aperti_.coppia_di(*d);
    // Queued texts of the same pair share one check; a text without a pair gets only its code-page
    // findings below.
    if (!c || fatte.count(*c)) continue;
    fatte.insert(*c);
    for (auto& [percorso, diagnostiche] : diagnostiche_coppia(*c, aperti_, codifica_)) {
      const documento* o = aperti_.di_percorso(percorso);
      // The line text's diagnostics come from the pair its own name
      // chooses; a second train's check leaves them alone.
      if (percorso == c->linea && d->percorso() != c->linea && o != nullptr) {
        const std::optional<coppia_testi> scelta = aperti_.coppia_di(*o);
        if (scelta && scelta->servizio != c->servizio) continue;
      }
      // Findings for a file that is not open go to the URI made from its path.
      json& tutte = per_uri.try_emplace(o ? o->uri() : uri_da_percorso(percorso), json::array())
                        .first->second;
      for (json& x : diagnostiche) tutte.push_back(std::move(x));
    }
  }
  for (auto& [u, diagnostiche] : per_uri) {
    const documento* d = aperti_.trova(u);
    // An open text's own characters, whatever its pair found.
    if (d != nullptr) {
      for (json& x : diagnostiche_code_page(*d, codifica_)) diagnostiche.push_back(std::move(x));
    }
    // A text that is not open gets its findings only where there are any.
    if (d == nullptr && diagnostiche.empty() && !pubblicati_.count(u)) continue;
    pubblica(u, diagnostiche);
  }
}

int esegui_server_lsp(std::istream& in, std::ostream& out, const std::string& versione) {
  // Becomes false at the first failed write and stays false: the && then skips every later write,
  // and the loop returns 1.
  bool scritto = true;
  server_lsp s(
      [&](const json& m) {
        scritto = scritto &&
                  scrivi_messaggio(out, m.dump(-1, ' ', false, json::error_handler_t::replace));
      },
      versione);
  for (;;) {
    // Checked only when no further message waits: a burst of edits is
    // checked once, at its end.
    if (in.rdbuf()->in_avail() <= 0) s.pubblica_in_sospeso();
    if (!scritto) return 1;
    messaggio_letto m = leggi_messaggio(in);
    switch (m.esito) {
      case esito_cornice::messaggio:
        s.ricevi(m.corpo);
        break;
      case esito_cornice::fine:
        // A client that never said anything asked for nothing; one that
        // went away without "exit" did.
        return s.ricevuto() ? 1 : 0;
      case esito_cornice::troncato:
        return 1;
      case esito_cornice::senza_lunghezza:
        // Answered with an error, and the loop goes on reading.
        s.errore_senza_richiesta(richiesta_non_valida, "a message without a Content-Length header");
        break;
      case esito_cornice::troppo_lungo:
        s.errore_senza_richiesta(richiesta_non_valida,
                                 "a message or header line beyond the limit of " +
                                     std::to_string(limite_messaggio) + " bytes; the server stops");
        return 1;
    }
    if (s.finito()) return s.stato_uscita();
    // A write that failed while handling this message ends the run with 1.
    if (!scritto) return 1;
  }
}
