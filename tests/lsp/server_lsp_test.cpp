/*
 * Drives the language server through whole sessions on a small scenario of a line text and a
 * service text, and checks each feature it offers. These are diagnostics after opening, editing
 * and closing, hover, completion, outline, signature help, inlay hints, quick fixes, formatting,
 * and telling a text's kind. collina_aperta holds both texts as rows a test may change before
 * apri_entrambi opens them. Each test scripts a trascrizione, runs it with esegui, and reads
 * replies by request id through r.a and published findings through r.diagnostiche. Formatting
 * replies are turned back into text with applica, so the result itself can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "compiler/descrizione_testi.h"
#include "decompiler/verifica.h"
#include "lsp/documenti.h"
#include "output/file_binari.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "sources/scenario_portato.h"
#include "sources/testo_cp1252.h"
#include "sources/testo_utf8.h"
#include "support/cartella_temporanea.h"
#include "support/cliente_lsp.h"
#include "support/righe_testo.h"
#include "support/scenario_autore.h"

using nlohmann::json;

namespace {

// The small scenario's two texts in a fresh folder, as an editor opens
// them: their URIs and their text as shown (UTF-8).
struct collina_aperta {
  // Declared first because members are initialized in declaration order and the two URIs below are
  // built from this folder.
  cartella_temporanea c;
  std::string linea_uri = uri_da_percorso((c / "Collina_linea.txt").string());
  std::string treno_uri = uri_da_percorso((c / "Collina_4021-.txt").string());
  // Rows as the scenario helpers give them; testo_autore joins them and da_cp1252 turns the
  // code-page bytes into the UTF-8 an editor shows.
  righe_autore linea = linea_collina();
  righe_autore treno = treno_collina_righe();

  std::string testo_linea() const { return da_cp1252(testo_autore(linea)); }
  std::string testo_treno() const { return da_cp1252(testo_autore(treno)); }
  // With no codifiche the client offers no encoding, so positions are in UTF-16.
  trascrizione apri_entrambi(const std::vector<std::string>& codifiche = {}) const {
    trascrizione t;
    t.inizia(codifiche).apri(linea_uri, testo_linea()).apri(treno_uri, testo_treno());
    return t;
  }
};

json posizione(int riga, int carattere) {
  return {{"line", riga}, {"character", carattere}};
}

json documento_e(const std::string& uri, int riga, int carattere) {
  return {{"textDocument", {{"uri", uri}}}, {"position", posizione(riga, carattere)}};
}

// The diagnostics last published for a text, on 0-based line `riga`.
std::vector<json> sulla_riga(const json& pubblicate, int riga) {
  std::vector<json> r;
  for (const json& d : pubblicate["diagnostics"]) {
    if (d["range"]["start"]["line"] == riga) r.push_back(d);
  }
  return r;
}

std::string testo_hover(const json& risposta) {
  return risposta["result"]["contents"]["value"].get<std::string>();
}

// The text with the protocol's edits made, last first.
std::string applica(std::string testo, const json& modifiche) {
  // Edits are applied from the lowest row up, so an edit never shifts the offsets of the ones
  // still to apply.
  std::vector<json> m(modifiche.begin(), modifiche.end());
  std::sort(m.begin(), m.end(), [](const json& a, const json& b) {
    return a["range"]["start"]["line"].get<int>() > b["range"]["start"]["line"].get<int>();
  });
  for (const json& e : m) {
    // Rebuilt for each edit because the previous replace has changed the text; positions are read
    // as UTF-16, the encoding of these sessions.
    const righe_testo_editor righe(testo);
    const size_t da = righe.offset({e["range"]["start"]["line"], e["range"]["start"]["character"]},
                                   codifica_posizioni::utf16);
    const size_t a = righe.offset({e["range"]["end"]["line"], e["range"]["end"]["character"]},
                                  codifica_posizioni::utf16);
    testo.replace(da, a - da, e["newText"].get<std::string>());
  }
  return testo;
}

}  // namespace

TEST(ServerLspTest, AKeywordTypoIsReportedAtItsLineAndGoesAwayAfterTheFix) {
  collina_aperta s;
  // "pendenzza" has one z too many: the change below deletes characters 6 to 7 of row 11, the
  // second z, which gives back "pendenza".
  s.linea[11] = "pendenzza, 6000, -3";  // line 12
  trascrizione t = s.apri_entrambi();
  // A request between open and change, so version 1 is checked and published on its own; changes
  // queued together are checked once at their latest version.
  t.richiesta(1, "textDocument/hover", documento_e(s.linea_uri, 0, 1));
  // The fix, as an editor sends it: the letter too many deleted.
  t.notifica("textDocument/didChange",
             {{"textDocument", {{"uri", s.linea_uri}, {"version", 2}}},
              {"contentChanges",
               json::array({{{"range", {{"start", posizione(11, 6)}, {"end", posizione(11, 7)}}},
                             {"text", ""}}})}});
  t.richiesta(2, "textDocument/hover", documento_e(s.linea_uri, 0, 1));
  const risposte r = esegui(t.chiudi_bene());

  const std::vector<json> pubblicate = r.diagnostiche(s.linea_uri);
  ASSERT_GE(pubblicate.size(), 2u);
  const json& prima = pubblicate.front();
  EXPECT_EQ(prima["version"], 1);
  const std::vector<json> errore = sulla_riga(prima, 11);
  ASSERT_FALSE(errore.empty()) << prima.dump(1);
  // 0 to 9 spans the nine characters of "pendenzza".
  EXPECT_EQ(errore[0]["range"]["start"]["character"], 0);
  EXPECT_EQ(errore[0]["range"]["end"]["character"], 9) << "the whole keyword field";
  EXPECT_EQ(errore[0]["source"], "scenario check");
  const json& dopo = pubblicate.back();
  EXPECT_EQ(dopo["version"], 2);
  // After the fix the last publication, for version 2, holds no finding.
  EXPECT_TRUE(dopo["diagnostics"].empty()) << dopo.dump(1);
  EXPECT_EQ(r.stato, 0);
}

TEST(ServerLspTest, EditsQueuedTogetherAreCheckedOnceAtTheirLatestVersion) {
  collina_aperta s;
  trascrizione t = s.apri_entrambi();
  // The open and the three full-text changes reach the server together, so no publication may
  // carry version 1, 2 or 3: only the text of version 4 is checked.
  for (int v = 2; v <= 4; ++v) {
    t.notifica("textDocument/didChange",
               {{"textDocument", {{"uri", s.linea_uri}, {"version", v}}},
                {"contentChanges", json::array({{{"text", s.testo_linea()}}})}});
  }
  t.richiesta(1, "textDocument/documentSymbol", {{"textDocument", {{"uri", s.linea_uri}}}});
  const risposte r = esegui(t.chiudi_bene());
  const std::vector<json> pubblicate = r.diagnostiche(s.linea_uri);
  ASSERT_FALSE(pubblicate.empty());
  for (const json& p : pubblicate) EXPECT_EQ(p["version"], 4) << "a result for an older text";
}

TEST(ServerLspTest, AChangeToTheLineTextChecksTheServiceTextAgain) {
  collina_aperta s;
  trascrizione t = s.apri_entrambi();
  // Asked before the change, so the service text is first published checked against the full
  // route.
  t.richiesta(1, "textDocument/documentSymbol", {{"textDocument", {{"uri", s.treno_uri}}}});
  // The route cut to 10 km: the stations and signals beyond run off it. The
  // cause is said once, at the route length, pointing at each of them.
  t.notifica("textDocument/didChange",
             {{"textDocument", {{"uri", s.linea_uri}, {"version", 2}}},
              {"contentChanges",
               json::array({{{"range", {{"start", posizione(1, 20)}, {"end", posizione(1, 25)}}},
                             {"text", "10000"}}})}});
  // Characters 20 to 25 of row 1 are the value after "lunghezza percorso, ", so the change above
  // turns 20000 into 10000.
  const risposte r = esegui(t.chiudi_bene());
  const std::vector<json> treno = r.diagnostiche(s.treno_uri);
  // A second publication of the service text comes from the line text's change alone, since the
  // service text itself was not edited.
  ASSERT_GE(treno.size(), 2u);
  EXPECT_TRUE(treno.front()["diagnostics"].empty()) << treno.front().dump(1);
  const std::vector<json> linea = r.diagnostiche(s.linea_uri);
  ASSERT_FALSE(linea.empty());
  bool nel_treno = false;
  for (const json& d : linea.back()["diagnostics"]) {
    // Only findings on the route length row that carry related places are looked at; one of those
    // places must be in the service text.
    if (d["range"]["start"]["line"] != 1 || !d.contains("relatedInformation")) continue;
    for (const json& l : d["relatedInformation"]) nel_treno |= l["location"]["uri"] == s.treno_uri;
  }
  EXPECT_TRUE(nel_treno) << linea.back().dump(1);
}

TEST(ServerLspTest, AHoverOnAFieldNamesItsRowAndUnitAndWhereItLands) {
  collina_aperta s;
  trascrizione t = s.apri_entrambi();
  // On row 10 the value "1000" spans characters 10 to 14, as the expected range shows; character 2
  // falls inside the keyword.
  t.richiesta(1, "textDocument/hover", documento_e(s.linea_uri, 10, 11));  // pendenza, 1000
  t.richiesta(2, "textDocument/hover", documento_e(s.linea_uri, 10, 2));   // its keyword
  t.richiesta(3, "textDocument/hover", documento_e(s.treno_uri, 15, 10));  // a station's position
  t.richiesta(4, "textDocument/hover", documento_e(s.linea_uri, 9, 3));    // [pendenze]
  const risposte r = esegui(t.chiudi_bene());

  const std::string valore = testo_hover(r.a(1));
  EXPECT_NE(valore.find("gradient change"), std::string::npos) << valore;
  EXPECT_NE(valore.find("**posizione** (m)"), std::string::npos) << valore;
  EXPECT_NE(valore.find("Read as: Long 1000"), std::string::npos) << valore;
  EXPECT_NE(valore.find("Range: 0 to 1000000"), std::string::npos) << valore;
  EXPECT_NE(valore.find("cell 20"), std::string::npos) << valore;
  EXPECT_NE(valore.find("km 1.000"), std::string::npos) << valore;
  EXPECT_EQ(r.a(1)["result"]["range"],
            json({{"start", posizione(10, 10)}, {"end", posizione(10, 14)}}));

  EXPECT_NE(testo_hover(r.a(2)).find("Recognised by"), std::string::npos);
  // A station: its area and stop cell, and its kilometre moved by the line
  // text's progressive change at 12000 m.
  const std::string stazione = testo_hover(r.a(3));
  EXPECT_NE(stazione.find("area runs from"), std::string::npos) << stazione;
  EXPECT_NE(stazione.find("stop cell"), std::string::npos) << stazione;
  EXPECT_NE(stazione.find("km 49.500"), std::string::npos) << stazione;
  EXPECT_NE(testo_hover(r.a(4)).find("Section name"), std::string::npos);
}

TEST(ServerLspTest, CompletionAtALineStartOffersEveryKeywordAndSectionWithItsFields) {
  collina_aperta s;
  // The cursor at 5 stands right after the typed "pen"; the edit must start at 2, replacing "pen"
  // and keeping the indent.
  s.linea.insert(s.linea.begin() + 14, "  pen");  // line 15, in [pendenze]
  trascrizione t = s.apri_entrambi();
  t.richiesta(1, "textDocument/completion", documento_e(s.linea_uri, 14, 5));
  t.richiesta(2, "textDocument/completion", documento_e(s.linea_uri, 10, 12));  // after a comma
  const risposte r = esegui(t.chiudi_bene());

  const json voci = r.a(1)["result"];
  std::vector<std::string> etichette;
  for (const json& v : voci) etichette.push_back(v["label"]);
  // Every row keyword of every section of descrizione_linea, and every header, must be offered.
  for (const descrizione_sezione& sez : descrizione_linea.sezioni) {
    for (const descrizione_riga& riga : sez.righe) {
      EXPECT_NE(std::find(etichette.begin(), etichette.end(), riga.scritta), etichette.end())
          << riga.scritta;
    }
  }
  for (std::string_view i : descrizione_linea.intestazioni) {
    EXPECT_NE(std::find(etichette.begin(), etichette.end(), i), etichette.end()) << i;
  }
  for (const json& v : voci) {
    if (v["label"] != "pendenza") continue;
    // ${1:...} and ${2:...} are snippet tab stops named after the fields, which the editor fills
    // in turn.
    EXPECT_EQ(v["textEdit"]["newText"], "pendenza, ${1:posizione}, ${2:pendenza}");
    EXPECT_EQ(v["textEdit"]["range"]["start"], posizione(14, 2)) << "the typed part replaced";
  }
  // Character 12 of row 10 falls inside the value after the comma; nothing is offered there.
  EXPECT_TRUE(r.a(2)["result"].empty()) << "values stand after a comma";
}

TEST(ServerLspTest, TheOutlineHoldsTheSectionsAndTheStationsWithTheirKm) {
  collina_aperta s;
  trascrizione t = s.apri_entrambi();
  t.richiesta(1, "textDocument/documentSymbol", {{"textDocument", {{"uri", s.treno_uri}}}});
  const risposte r = esegui(t.chiudi_bene());
  const json simboli = r.a(1)["result"];
  std::vector<std::string> sezioni, stazioni;
  for (const json& x : simboli) {
    sezioni.push_back(x["name"]);
    // Sections are the top-level symbols; stations are their children, each with its km as detail.
    for (const json& f : x["children"])
      stazioni.push_back(f["name"].get<std::string>() + " " + f["detail"].get<std::string>());
  }
  EXPECT_EQ(sezioni, (std::vector<std::string>{"[generale]", "[rallentamenti]", "[vel_limite]",
                                               "[stazioni]", "[segnali]", "[codici]", "[fine]"}));
  EXPECT_EQ(stazioni,
            (std::vector<std::string>{"CASALE station, km 0.000", "COLLE ALTO station, km 9.000",
                                      "VALLE station, km 49.500"}));
}

TEST(ServerLspTest, SignatureHelpMarksTheFieldUnderTheCursor) {
  collina_aperta s;
  trascrizione t = s.apri_entrambi();
  // The cursor at 17 is past the 5, in the row's third comma field; activeParameter counts from 0,
  // so 1 there leaves the keyword uncounted.
  t.richiesta(1, "textDocument/signatureHelp", documento_e(s.linea_uri, 10, 17));  // pendenza's 5
  const risposte r = esegui(t.chiudi_bene());
  const json firma = r.a(1)["result"];
  EXPECT_EQ(firma["signatures"][0]["label"], "pendenza, posizione, pendenza");
  EXPECT_EQ(firma["activeParameter"], 1);
}

TEST(ServerLspTest, InlayHintsGiveTheCellAndKmOfEachPosition) {
  collina_aperta s;
  trascrizione t = s.apri_entrambi();
  t.richiesta(1, "textDocument/inlayHint",
              {{"textDocument", {{"uri", s.treno_uri}}},
               {"range", {{"start", posizione(17, 0)}, {"end", posizione(17, 40)}}}});
  const risposte r = esegui(t.chiudi_bene());
  const json hint = r.a(1)["result"];
  ASSERT_EQ(hint.size(), 1u) << hint.dump(1);
  EXPECT_EQ(hint[0]["label"], "cell 31, km 1.500");  // segnale, 1500: nearest(1500 / 50 + 1)
  // "segnale, 1500" is 13 characters, so the hint stands right after the value.
  EXPECT_EQ(hint[0]["position"], posizione(17, 13));
}

TEST(ServerLspTest, AFindingWithAMechanicalFixHasAQuickFixThatMakesIt) {
  const struct {
    const char* caso;
    int riga;  // 0-based, in the line text
    std::string scritta;
    int da, a;          // the finding's range on the line
    // "progressiva chilometrica uno, " is 30 characters, so 30 to 35 is "12010"; on the gradient
    // rows 16 to 19 is the third value.
    std::string nuovo;  // what the fix writes there; "" for no fix
  } casi[] = {
      {"a misspelt keyword", 11, "pendemza, 6000, -3", 0, 8, "pendenza"},
      {"a value over its range", 11, "pendenza, 6000, 200", 16, 19, "155"},
      {"a position off its multiple", 2, "progressiva chilometrica uno, 12010, 30000, 0", 30, 35,
       "12000"},
      {"a word far from every keyword", 11, "zzzzzzzzzzzz, 6000, -3", 0, 12, ""},
      {"a value the field takes", 11, "pendenza, 6000, -3", 16, 18, ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    collina_aperta s;
    s.linea[static_cast<size_t>(c.riga)] = c.scritta;
    trascrizione t = s.apri_entrambi();
    // The test builds the finding itself, with only a range and a placeholder message, so the fix
    // must come from the text under that range.
    const json diagnostica = {
        {"range", {{"start", posizione(c.riga, c.da)}, {"end", posizione(c.riga, c.a)}}},
        {"message", "x"}};
    t.richiesta(1, "textDocument/codeAction",
                {{"textDocument", {{"uri", s.linea_uri}}},
                 {"range", diagnostica["range"]},
                 {"context", {{"diagnostics", json::array({diagnostica})}}}});
    const risposte r = esegui(t.chiudi_bene());
    const json azioni = r.a(1)["result"];
    // A word close to no keyword, or a value the field accepts, gets no action at all.
    if (c.nuovo.empty()) {
      EXPECT_TRUE(azioni.empty()) << azioni.dump(1);
      continue;
    }
    ASSERT_EQ(azioni.size(), 1u) << azioni.dump(1);
    EXPECT_EQ(azioni[0]["kind"], "quickfix");
    const json modifica = azioni[0]["edit"]["changes"][s.linea_uri][0];
    EXPECT_EQ(modifica["newText"], c.nuovo);
    // The fix replaces exactly the finding's range.
    EXPECT_EQ(modifica["range"], diagnostica["range"]);
  }
}

TEST(ServerLspTest, FormattingLaysRowsOutAsTheDecompilerAndKeepsCommentsAndMeaning) {
  collina_aperta s;
  // Blanks before commas and at row ends, and none after a comma, so formatting has spacing to
  // redo.
  s.linea[10] = "pendenza  ,1000 ,   5   ";
  s.linea[17] = "- the bridge ,  as written   ";
  s.linea[1] = "lunghezza percorso,20000";
  trascrizione t = s.apri_entrambi();
  t.richiesta(1, "textDocument/formatting",
              {{"textDocument", {{"uri", s.linea_uri}}}, {"options", {{"tabSize", 2}}}});
  const risposte r = esegui(t.chiudi_bene());
  const std::string fatto = applica(s.testo_linea(), r.a(1)["result"]);
  const std::vector<std::string> righe = righe_di(fatto);
  // Formatting here leaves the number of rows as it was.
  ASSERT_EQ(righe.size(), s.linea.size());
  EXPECT_EQ(righe[10], "pendenza,     1000,    5");
  EXPECT_EQ(righe[1], "lunghezza percorso,    20000");
  EXPECT_EQ(righe[17], "- the bridge ,  as written") << "a comment keeps its characters";
  // Rows 15 and 24 were left as loaded; they show the same layout given to rows the test did not
  // touch.
  EXPECT_EQ(righe[15], "curvad2,     2000,      600");
  EXPECT_EQ(righe[24], "cartello indicatore,     9950,    ( BIVIO ) (COLLE)");

  // Formatted again, nothing changes; and the text reads as before.
  trascrizione ancora;
  // A second session on the formatted text: an empty edit list shows formatting is stable, and no
  // finding shows the text still reads as valid.
  ancora.inizia().apri(s.linea_uri, fatto).apri(s.treno_uri, s.testo_treno());
  ancora.richiesta(1, "textDocument/formatting", {{"textDocument", {{"uri", s.linea_uri}}}});
  const risposte r2 = esegui(ancora.chiudi_bene());
  EXPECT_TRUE(r2.a(1)["result"].empty()) << r2.a(1).dump(1);
  EXPECT_TRUE(r2.diagnostiche(s.linea_uri).back()["diagnostics"].empty());
}

TEST(ServerLspTest, ClosingATextTakesItsFindingsAwayAndChecksItsPairAgainstTheDisk) {
  collina_aperta s;
  s.linea[11] = "pendenzza, 6000, -3";
  trascrizione t = s.apri_entrambi();
  // Asked before closing, so the line text's first publication, with the typo's finding, is out
  // before didClose.
  t.richiesta(1, "textDocument/documentSymbol", {{"textDocument", {{"uri", s.linea_uri}}}});
  t.notifica("textDocument/didClose", {{"textDocument", {{"uri", s.linea_uri}}}});
  t.richiesta(2, "textDocument/documentSymbol", {{"textDocument", {{"uri", s.treno_uri}}}});
  t.richiesta(3, "textDocument/hover",
              {{"textDocument", {{"uri", s.linea_uri}}}, {"position", posizione(0, 0)}});
  const risposte r = esegui(t.chiudi_bene());
  const std::vector<json> linea = r.diagnostiche(s.linea_uri);
  ASSERT_GE(linea.size(), 2u);
  EXPECT_FALSE(linea.front()["diagnostics"].empty());
  // On close the server publishes an empty list, taking the text's findings away.
  EXPECT_TRUE(linea.back()["diagnostics"].empty());
  // The folder holds no line text: the service text is checked without one,
  // and says so.
  const json treno = r.diagnostiche(s.treno_uri).back();
  bool detto = false;
  for (const json& d : treno["diagnostics"]) {
    detto = detto || d["message"].get<std::string>().find("no line text") != std::string::npos;
  }
  EXPECT_TRUE(detto) << treno.dump(1);
  // After didClose the hover on the line text is refused with -32602, as for a text never opened.
  EXPECT_EQ(r.a(3)["error"]["code"], -32602) << "a closed text is no longer open";
}

TEST(ServerLspTest, FormattingTheCarriedTextsChangesNoByteOfTheCompiledFiles) {
  cartella_temporanea c;
  const std::string linea_uri = uri_da_percorso((c / "Alvena_Brisco2_linea.txt").string());
  const std::string treno_uri = uri_da_percorso((c / "Alvena_Brisco2_57291-.txt").string());
  // dati_linea and dati_treno give code-page bytes; da_cp1252 yields the UTF-8 text an editor
  // would show.
  const std::string linea = da_cp1252(dati_linea()), treno = da_cp1252(dati_treno());
  trascrizione t;
  t.inizia().apri(linea_uri, linea).apri(treno_uri, treno);
  t.richiesta(1, "textDocument/formatting", {{"textDocument", {{"uri", linea_uri}}}});
  t.richiesta(2, "textDocument/formatting", {{"textDocument", {{"uri", treno_uri}}}});
  const risposte r = esegui(t.chiudi_bene());
  ASSERT_FALSE(r.a(1)["result"].empty());
  ASSERT_FALSE(r.a(2)["result"].empty());
  // The edits apply to the UTF-8 text, and the result goes back to the code page because
  // compila_testi reads those bytes.
  const std::string linea_fatta = in_cp1252(applica(linea, r.a(1)["result"]));
  const std::string treno_fatto = in_cp1252(applica(treno, r.a(2)["result"]));
  // Formatting must change something, or the equal outputs below would prove nothing.
  ASSERT_NE(linea_fatta, dati_linea());
  ASSERT_NE(treno_fatto, dati_treno());
  for (const int32_t j : {0, 1}) {
    SCOPED_TRACE(j);
    const esito_compilazione prima =
        compila_testi(dati_linea(), dati_treno(), scenario_portato, treno_portato, j);
    const esito_compilazione dopo =
        compila_testi(linea_fatta, treno_fatto, scenario_portato, treno_portato, j);
    // For each j, the three encoded outputs compiled from the formatted texts must equal, byte for
    // byte, those compiled from the carried ones.
    EXPECT_TRUE(codifica_tracciato(prima.m) == codifica_tracciato(dopo.m));
    EXPECT_TRUE(codifica_tabella(prima.m) == codifica_tabella(dopo.m));
    EXPECT_TRUE(codifica_celle(prima.m) == codifica_celle(dopo.m));
  }
}

TEST(ServerLspTest, ATextIsToldByItsNameElseByTheEditorsLanguage) {
  const struct {
    const char* caso;
    std::string file;
    std::string lingua;
    bool linea;     // completion offers the line text's keywords
    bool servizio;  // and the service text's
  } casi[] = {
      {"a line text by its name", "X_linea.txt", "plaintext", true, false},
      {"a service text by its name", "X_7-.txt", "plaintext", false, true},
      {"a service text by the editor's language", "prova.txt", "scenario-service", false, true},
      {"a line text by the editor's language", "prova.txt", "scenario-line", true, false},
      {"neither", "prova.txt", "plaintext", true, true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    const std::string uri = "file:///nessuna/" + c.file;
    trascrizione t;
    // Opened through didOpen directly rather than apri, so the languageId can be set and the text
    // left empty.
    t.inizia().notifica(
        "textDocument/didOpen",
        {{"textDocument", {{"uri", uri}, {"languageId", c.lingua}, {"version", 1}, {"text", ""}}}});
    // Completion at the start of the empty text: "pendenza" stands for the line text's keywords,
    // "stazione" for the service text's, and a text of neither kind gets both.
    t.richiesta(1, "textDocument/completion", documento_e(uri, 0, 0));
    const risposte r = esegui(t.chiudi_bene());
    bool pendenza = false, stazione = false;
    const json voci = r.a(1)["result"];
    for (const json& v : voci) {
      pendenza = pendenza || v["label"] == "pendenza";
      stazione = stazione || v["label"] == "stazione";
    }
    EXPECT_EQ(pendenza, c.linea);
    EXPECT_EQ(stazione, c.servizio);
  }
}
