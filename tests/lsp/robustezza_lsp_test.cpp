/*
 * Feeds the language server hostile or out-of-order client input and checks how it answers. Each
 * case scripts a session with trascrizione, runs it with esegui, and reads the replies and exit
 * status from risposte. Whether request 7, sent after the bad bytes, still gets a result tells a
 * case the server recovers from apart from one that ends it with status 1. The later tests check
 * the order of initialize, shutdown and exit. They also check that positions count in the encoding
 * agreed at initialize, and that code page findings sit where their characters stand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "lsp/cornice.h"
#include "lsp/documenti.h"
#include "sources/testo_utf8.h"
#include "support/cartella_temporanea.h"
#include "support/cliente_lsp.h"
#include "support/scenario_autore.h"

using nlohmann::json;

namespace {

const std::string uri_linea = "file:///nessuna/cartella/Prova_linea.txt";

json hover_su(const std::string& uri) {
  return {{"textDocument", {{"uri", uri}}}, {"position", {{"line", 0}, {"character", 0}}}};
}

// Bytes framed with their true length.
std::string in_cornice(const std::string& corpo) {
  // size() counts bytes, so the header holds the byte length the protocol asks for even when the
  // body is not ASCII.
  return "Content-Length: " + std::to_string(corpo.size()) + "\r\n\r\n" + corpo;
}

// A request answered after the case: the server is still there.
trascrizione& poi_ancora(trascrizione& t) {
  // No case uses id 7, so this reply cannot be confused with one the case provoked.
  return t.richiesta(7, "textDocument/documentSymbol", {{"textDocument", {{"uri", uri_linea}}}});
}

}  // namespace

TEST(RobustezzaLspTest, WhateverTheClientSendsTheServerAnswersWithAnErrorOrEndsCleanly) {
  const std::string testo = "[generale]\r\nlunghezza percorso, 20000\r\n";
  // Framing the server cannot recover from ends it with status 1: a length over limite_messaggio,
  // a header past limite_intestazione, a length no number holds (each after a -32600 reply), and
  // input ending inside a body; a million nested brackets, in the body or in the id alone, still
  // draw only -32600.
  const struct {
    const char* caso;
    std::string byte;  // after "initialize" and the open line text
    int codice;        // the error expected, 0 for none
    bool continua;     // a later request is still answered
    int stato;         // the exit status
  } casi[] = {
      {"malformed JSON", in_cornice("{\"id\": 1,"), -32700, true, 0},
      {"JSON that is not a request", in_cornice("[1,2,3]"), -32600, true, 0},
      {"an unknown method",
       in_cornice(R"({"jsonrpc":"2.0","id":3,"method":"nessuno/metodo","params":{}})"), -32601,
       true, 0},
      {"an unknown notification",
       in_cornice(R"({"jsonrpc":"2.0","method":"$/nessuno","params":{}})"), 0, true, 0},
      {"a request about a text that is not open",
       [] {
         trascrizione t;
         t.richiesta(3, "textDocument/hover", hover_su("file:///altrove/X_linea.txt"));
         return t.byte();
       }(),
       -32602, true, 0},
      {"a request without its parameters",
       [] {
         trascrizione t;
         t.richiesta(3, "textDocument/hover", {{"textDocument", {{"uri", uri_linea}}}});
         return t.byte();
       }(),
       -32602, true, 0},
      {"a position that is no whole number",
       in_cornice(R"({"jsonrpc":"2.0","id":3,"method":"textDocument/hover","params":)"
                  R"({"textDocument":{"uri":"file:///nessuna/cartella/Prova_linea.txt"},)"
                  R"("position":{"line":1e300,"character":-0.5}}})"),
       -32602, true, 0},
      {"an edit whose range is no whole number, then a request",
       in_cornice(
           R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":)"
           R"({"textDocument":{"uri":"file:///nessuna/cartella/Prova_linea.txt","version":2},)"
           R"("contentChanges":[{"range":{"start":{"line":"a","character":0},)"
           R"("end":{"line":99999999999,"character":0}},"text":"x"}]}})"),
       0, true, 0},
      {"JSON nested a million deep",
       in_cornice(std::string(1000000, '[') + std::string(1000000, ']')), -32600, true, 0},
      {"an id nested a million deep",
       in_cornice("{\"id\":" + std::string(1000000, '[') + std::string(1000000, ']') + "}"), -32600,
       true, 0},
      {"a header block without a length", "Content-Type: x\r\n\r\n", -32600, true, 0},
      {"a message beyond the size limit",
       "Content-Length: " + std::to_string(limite_messaggio + 1) + "\r\n\r\n{}", -32600, false, 1},
      {"a header line without end", std::string(limite_intestazione + 10, 'x'), -32600, false, 1},
      {"a length too large for any number", "Content-Length: 99999999999999999999999999\r\n\r\n",
       -32600, false, 1},
      {"a client that goes away inside a message", "Content-Length: 100\r\n\r\n{\"id\"", 0, false,
       1},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    trascrizione t;
    // Every case first initializes and opens the line text, so the bad bytes reach a server in its
    // normal working state.
    t.inizia().apri(uri_linea, testo).grezzo(c.byte);
    // Only cases the server survives get the later request and a clean close; for the others the
    // input ends right after the bad bytes.
    if (c.continua) poi_ancora(t).chiudi_bene();
    const risposte r = esegui(t);
    bool errore = false;
    for (const json& m : r.messaggi) {
      // The reply with id 0 belongs to initialize (its result holds the capabilities, as a later
      // test reads), so only errors the case provoked are counted.
      if (m.contains("error") && m["id"] != 0) {
        EXPECT_EQ(m["error"]["code"], c.codice) << m.dump();
        errore = true;
      }
    }
    // A case expecting no error fails if any error reply appears at all.
    EXPECT_EQ(errore, c.codice != 0);
    if (c.continua) {
      EXPECT_TRUE(r.a(7).contains("result"));
    }
    EXPECT_EQ(r.stato, c.stato);
  }
}

// A request before initialize gets -32002 and the server ends with 1; a second initialize or a
// request after shutdown gets -32600.
TEST(RobustezzaLspTest, TheServerKeepsToTheOrderOfInitializeShutdownAndExit) {
  const struct {
    const char* caso;
    trascrizione t;
    int codice;  // of the reply to request 5, 0 for a result
    int stato;
  } casi[] = {
      {"a request before initialize",
       trascrizione().richiesta(5, "textDocument/hover", hover_su(uri_linea)).chiudi_bene(), -32002,
       1},
      {"a second initialize",
       trascrizione().inizia().richiesta(5, "initialize", json::object()).chiudi_bene(), -32600, 0},
      {"a request after shutdown",
       trascrizione()
           .inizia()
           .richiesta(4, "shutdown", nullptr)
           .richiesta(5, "textDocument/hover", hover_su(uri_linea))
           .notifica("exit", nullptr),
       -32600, 0},
      {"exit without shutdown",
       trascrizione().inizia().richiesta(5, "shutdown", nullptr).notifica("exit", nullptr), 0, 0},
      {"no exit at all: the input ends", trascrizione().inizia().richiesta(5, "shutdown", nullptr),
       0, 1},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    const risposte r = esegui(c.t);
    // Request 5 decides each case: a result when codice is 0, else an error with that code.
    const json risposta = r.a(5);
    if (c.codice == 0) {
      EXPECT_TRUE(risposta.contains("result")) << risposta.dump();
    } else {
      EXPECT_EQ(risposta["error"]["code"], c.codice) << risposta.dump();
    }
    EXPECT_EQ(r.stato, c.stato);
  }
  // Exit straight after initialize, with no shutdown, ends with status 1; above, status 0 comes
  // only where shutdown was answered and exit followed.
  const risposte senza_shutdown = esegui(trascrizione().inizia().notifica("exit", nullptr));
  EXPECT_EQ(senza_shutdown.stato, 1);
}

TEST(RobustezzaLspTest, PositionsAreInTheEncodingAgreedAndCountTheCharactersTheEditorShows) {
  // "€" is one byte of the code page, one UTF-16 unit and three UTF-8
  // bytes; "𝄞" is outside the code page and takes two UTF-16 units.
  const std::string testo = da_cp1252("[generale]\r\nlunghezza\x80 percorso, 20000\r\n") +
                            "pendenza, \xF0\x9D\x84\x9E, 1\r\n";
  // Row 1 "lunghezza€ percorso, " is 21 characters, the € one UTF-16 unit but three UTF-8 bytes,
  // so the value starts at 21 or 23; on row 2 the sign starts after "pendenza, " at 10 and ends at
  // 12 or 14, being two UTF-16 units or four UTF-8 bytes.
  const struct {
    const char* caso;
    std::vector<std::string> offerte;
    std::string scelta;
    int inizio_valore;  // where the route length's value begins
    int dopo_segno;     // the character past the sign outside the code page
  } casi[] = {
      {"UTF-16 by default", {}, "utf-16", 21, 12},
      {"UTF-16 when offered alone", {"utf-16"}, "utf-16", 21, 12},
      {"UTF-8 when offered", {"utf-16", "utf-8"}, "utf-8", 23, 14},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    trascrizione t;
    // Empty offerte means no encoding is offered, and the server falls back to UTF-16.
    t.inizia(c.offerte).apri(uri_linea, testo);
    // Character 25 lies inside "20000" in either encoding (21 to 26, or 23 to 28), so the hover
    // lands on the value.
    t.richiesta(
        1, "textDocument/hover",
        {{"textDocument", {{"uri", uri_linea}}}, {"position", {{"line", 1}, {"character", 25}}}});
    const risposte r = esegui(t.chiudi_bene());
    EXPECT_EQ(r.a(0)["result"]["capabilities"]["positionEncoding"], c.scelta);
    bool segno = false;
    const std::vector<json> pubblicate = r.diagnostiche(uri_linea);
    ASSERT_FALSE(pubblicate.empty());
    for (const json& d : pubblicate.back()["diagnostics"]) {
      // Only the code page's findings are checked; the text may draw findings from other sources.
      if (d["source"] != "scenario code page") continue;
      segno = true;
      EXPECT_EQ(d["range"]["start"], json({{"line", 2}, {"character", 10}}));
      EXPECT_EQ(d["range"]["end"], json({{"line", 2}, {"character", c.dopo_segno}}));
    }
    EXPECT_TRUE(segno) << "the character the code page lacks is reported";
    EXPECT_EQ(r.a(1)["result"]["range"]["start"],
              json({{"line", 1}, {"character", c.inizio_valore}}));
  }
}

TEST(RobustezzaLspTest, WhatTheCodePageWouldNotKeepIsReportedWhereItStands) {
  const struct {
    const char* caso;
    std::string scritto;  // after "- nota " on line 2
    int gravita;
    int larghezza;       // in UTF-16 units
    std::string parola;  // a word of the message
  } casi[] = {
      {"a character the code page lacks", "\xE2\x86\x92", 1, 1, "saved as"},
      {"a byte read in another code page", "\xEF\xBF\xBD", 1, 1, "reopen it as Windows-1252"},
      {"a letter written as UTF-8, shown in the code page", "\xC3\x83\xC2\xA8", 2, 2,
       "written as UTF-8"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    trascrizione t;
    // "- nota " fills characters 0 to 6 of row 1, so each finding must start at 7 and span
    // larghezza UTF-16 units, the encoding used when none is offered.
    t.inizia().apri(uri_linea, "[generale]\r\n- nota " + c.scritto + " fine\r\n");
    const risposte r = esegui(t.chiudi_bene());
    const std::vector<json> pubblicate = r.diagnostiche(uri_linea);
    ASSERT_FALSE(pubblicate.empty());
    std::vector<json> trovate;
    for (const json& d : pubblicate.back()["diagnostics"]) {
      if (d["source"] == "scenario code page") trovate.push_back(d);
    }
    // Exactly one code page finding: the same bytes must not be reported twice.
    ASSERT_EQ(trovate.size(), 1u) << pubblicate.back().dump(1);
    // In the protocol 1 is an error and 2 a warning: bytes read in the wrong way are errors, UTF-8
    // shown in the code page only a warning.
    EXPECT_EQ(trovate[0]["severity"], c.gravita);
    EXPECT_EQ(trovate[0]["range"]["start"], json({{"line", 1}, {"character", 7}}));
    EXPECT_EQ(trovate[0]["range"]["end"], json({{"line", 1}, {"character", 7 + c.larghezza}}));
    EXPECT_NE(trovate[0]["message"].get<std::string>().find(c.parola), std::string::npos)
        << trovate[0]["message"];
  }
}
