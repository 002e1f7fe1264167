/*
 * Tests the scenario checker, which reads an author's line text and service text without compiling
 * or writing anything. It reports each finding as path:line:column, severity and message.
 * controlla_testi prints the report to its out stream and returns 1 when an error is found, or a
 * warning under werror, else 0; controlla_scenario returns the findings as `rilievo` records. Most
 * tests start from the small "Collina" scenario given by the support helpers, replace one or more
 * whole lines, and compare the full report with the temporary paths turned back into {L} and {S}.
 * Other tests feed the checker randomly damaged texts, a text of 300000 bad lines, or a folder
 * missing a text.
 */
#include "controlla_scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <sstream>

#include "driver/avvio.h"
#include "esporta_testi.h"
#include "support/cartella_temporanea.h"
#include "support/scenario_autore.h"

namespace {

// One line of a text changed: 'L' the line text, 'S' the service text.
struct modifica {
  // 'L' picks the line text, any other value the service text.
  char testo;
  // 1-based line number within that text.
  int riga;
  // The whole line that replaces it.
  std::string nuova;
};

// `out` holds the report with the texts' paths turned into {L} and {S}; `err` is returned as
// printed.
struct uscita {
  int stato;
  std::string out;
  std::string err;
};

// Writes the small scenario with the changes into `c` and checks it; {L}
// and {S} in the report stand for the paths of the two texts.
uscita controlla_collina(const cartella_temporanea& c, const std::vector<modifica>& modifiche,
                         bool werror = false) {
  // Each call starts from the unchanged scenario, so one case's edits never reach another.
  righe_autore linea = linea_collina(), treno = treno_collina_righe();
  // `at` throws on a line number the scenario lacks, so a case naming a wrong line fails instead
  // of writing past the end.
  for (const modifica& m : modifiche) {
    (m.testo == 'L' ? linea : treno).at(static_cast<size_t>(m.riga) - 1) = m.nuova;
  }
  scrivi_tutto(c / "Collina_linea.txt", testo_autore(linea));
  scrivi_tutto(c / "Collina_4021-.txt", testo_autore(treno));
  std::ostringstream out, err;
  // These names select Collina_linea.txt and Collina_4021-.txt, the files just written. The
  // missing-text test shows the train number is read from the service text's name.
  const int stato = controlla_testi(c.percorso(), nome_collina, treno_collina, werror, out, err);
  std::string o = out.str();
  // Paths are turned back into marks so that expected reports do not depend on the temporary
  // folder. Only `out` is rewritten, since the findings go there.
  for (const auto& [segno, nome] : {std::pair<std::string, std::string>{"{L}", "Collina_linea.txt"},
                                    {"{S}", "Collina_4021-.txt"}}) {
    const std::string percorso = (c / nome).string();
    // `p` is assigned in the condition each pass; the loop ends once no path is left.
    for (size_t p; (p = o.find(percorso)) != std::string::npos;)
      o.replace(p, percorso.size(), segno);
  }
  return {stato, o, err.str()};
}

// Each line is followed by "\n", so an empty list gives "", the report of a clean scenario.
std::string righe(const std::vector<std::string>& r) {
  std::string t;
  for (const std::string& x : r) t += x + "\n";
  return t;
}

// One line or two of the small scenario changed as an author might get them
// wrong, with the whole report they give and the exit status.
struct caso {
  const char* etichetta;
  std::vector<modifica> modifiche;
  // The full report expected, one finding per line in the order printed.
  std::vector<std::string> rapporto;
  // The expected exit status: 1 when a finding is an error, 0 when there are only warnings.
  int stato;
};

// Taking a span lets case arrays of any length share one runner.
void controlla_casi(std::span<const caso> casi) {
  for (const caso& k : casi) {
    // Any failure below is labelled with the case it came from.
    SCOPED_TRACE(k.etichetta);
    cartella_temporanea c;
    const uscita u = controlla_collina(c, k.modifiche);
    EXPECT_EQ(u.out, righe(k.rapporto));
    EXPECT_EQ(u.stato, k.stato);
    // Findings go to out even when they are errors; err stays empty.
    EXPECT_EQ(u.err, "");
  }
}

}  // namespace

TEST(ControllaScenarioTest, TheAuthorsScenarioAndTheCarriedTextsGiveNoFinding) {
  cartella_temporanea c;
  // With no change the report is empty and the status 0.
  const uscita u = controlla_collina(c, {});
  EXPECT_EQ(u.out, "");
  EXPECT_EQ(u.stato, 0);

  cartella_temporanea portati;
  std::ostringstream o, e;
  // Exported into a fresh folder, the carried texts exist and export returns 0.
  ASSERT_EQ(esporta_testi(portati.percorso(), false, o, e), 0);
  std::ostringstream out, err;
  // werror is on, so a 0 here means the carried texts give not even a warning.
  EXPECT_EQ(controlla_testi(portati.percorso(), scenario_portato, treno_portato, true, out, err),
            0);
  EXPECT_EQ(out.str(), "");
}

// Each case is one line of the small scenario changed as an author might get
// it wrong, with the whole report it gives and the exit status.
TEST(ControllaScenarioTest, EachAuthorsMistakeIsReportedAtItsLine) {
  // The column is the 1-based position of the field at fault. In "orologio,    8x" the 8 stands at
  // 14, after eight letters, a comma and four spaces. Numbers traced in the reports: gradient 200
  // + 100 = 300 keeps 44, read back as 44 − 100 = −56. Adhesion 300 keeps 44. Code 40000 keeps
  // 40000 − 65536 = −25536. The time 25:70:00 is 90000 + 4200 = 94200 s, read as 26:10:00. A
  // slow-down at 12000 m is in cell 241.
  const caso casi[] = {
      {"a misspelt keyword",
       {{'S', 18, "segnlae, 1500, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0"}},
       {"{S}:18:1: error: unknown keyword 'segnlae' (did you mean 'segnale'?); the line is "
        "ignored: no signal is read; write 'segnale'"},
       1},
      {"a signal with 10 values instead of 11",
       {{'S', 18, "segnale, 1500, 2, 4, 1, 0, 0, 2, 2, 1, 0"}},
       {"{S}:18:1: error: the signal needs 11 values, found 10; line 19's first field 'segnale' is "
        "read as its tempo (as 0), so the signal of line 19 is lost; give all 11 values on the "
        "line"},
       1},
      {"a number with a letter after it",
       {{'S', 5, "orologio,    8x    15    0"}},
       {"{S}:5:14: warning: ore '8x' of the clock is not a whole number; it is read as 8; write a "
        "whole number"},
       0},
      {"a number with a decimal point",
       {{'S', 5, "orologio,    8.5    15    0"}},
       {"{S}:5:14: warning: ore '8.5' of the clock is not a whole number; it is read as 8; write a "
        "whole number"},
       0},
      {"a gradient beyond what its byte holds",
       {{'L', 13, "pendenza, 11000, 200"}},
       {"{L}:13:18: warning: pendenza 200 of the gradient change is outside -100..155; the files "
        "keep the low 8 bits of pendenza + 100: it is stored as -56; keep it within -100..155"},
       0},
      {"a speed whose fifth does not fit a cell",
       {{'S', 11, "velocita, 1000, 2000"}},
       {"{S}:11:17: error: velocita 2000 km/h of the speed limit is outside 0..1277; the compiler "
        "stops with a run-time failure (fault 25); keep it within 0..1277"},
       1},
      {"a scheduled time past the day's hours and minutes",
       {{'S', 15, "stazione, 9000, 12, 600, 0, 1, 0, 1, 1, 0, 4, 1, 1, 60, 25, 70, 0, COLLE ALTO"}},
       {"{S}:15:57: warning: the time 25:70:00 of the station is not a time of day (oro 0..23, orm "
        "0..59, ors 0..59); stored as 94200 s, which reads as 26:10:00; keep each within its "
        "range"},
       0},
      {"a signal value that does not survive its packing",
       {{'S', 18, "segnale, 1500, 9, 4, 1, 0, 0, 2, 2, 1, 0, 0"}},
       {"{S}:18:16: warning: sx 9 of the signal is outside 0..2; the files keep sx * 3 + dx in the "
        "units of valore_4 and in the tens of the four markers' marca: it reads back as rapp 2, sx "
        "3, dx 0; keep it within 0..2"},
       0},
      {"a slow-down of length 0",
       {{'S', 8, "rallentamento, 12000, 60, 0, 1, 1, 0"}},
       {"{S}:8:27: error: the slow-down of 0 m starts and ends in one cell (241); its start "
        "replaces its end, and the completion pass walks on past it looking for an end; give it a "
        "length of at least 50 m"},
       1},
      {"a slow-down that runs past the route's end",
       {{'S', 8, "rallentamento, 19500, 60, 800, 1, 1, 0"}},
       {"{S}:8:27: warning: the slow-down ends at 20300 m, beyond the route's end (20000 m); its "
        "end is placed past the end of the route; check its length, or the route length on line 2 "
        "of {L}"},
       0},
      {"a route length made too short for the objects",
       {{'L', 2, "lunghezza percorso, 15000"}},
       {"{L}:2:21: warning: the route length 15000 m is shorter than 5 positions of the texts, up "
        "to 19500 m, the first the gradient change at 15500 m on line 14 of {L}; they are placed "
        "past the end of the route; write the route length in metres, as far as the last "
        "position"},
       0},
      {"an unknown section name",
       {{'S', 17, "[segnal]"}},
       {"{S}:17:1: warning: unknown section name '[segnal]' (did you mean '[segnali]'?); it is "
        "passed over; write '[segnali]'"},
       0},
      {"a stray line of prose",
       {{'L', 18, "the bridge over the river"}},
       {"{L}:18:1: warning: 'the bridge over the river' is not an entry; it is passed over; begin "
        "it with '-' to make it a comment, or remove it"},
       0},
      {"a keyword in capitals where case counts",
       {{'L', 3, "Progressiva chilometrica uno, 12000, 30000, 0"}},
       {"{L}:3:1: error: 'Progressiva chilometrica uno' is not the keyword 'progressiva "
        "chilometrica uno': letter case counts here; the line is passed over and the first "
        "kilometric-progressive change is not read; write 'progressiva chilometrica uno' in lower "
        "case"},
       1},
      {"an entry of the line text in the service text",
       {{'S', 18, "pendenza, 1500, 3"}},
       {"{S}:18:1: error: the gradient change belongs to the line text; the service text has no "
        "such entry: the line is passed over; move it to the line text"},
       1},
      {"a general entry after the general part",
       {{'L', 11, "lunghezza percorso, 20000"}},
       {"{L}:11:1: error: the route length in the feature part; it is read only in the general "
        "part (closed by '[pendenze]' on line 10): here the line is passed over; move it before "
        "the first section name after '[generale]'"},
       1},
      {"one value too many",
       {{'L', 11, "pendenza, 1000, 5, 3"}},
       {"{L}:11:20: warning: the gradient change takes 2 values; the line has more, from '3' on; "
        "the extra fields are passed over; remove the extra fields"},
       0},
      {"no comma after the keyword",
       {{'S', 18, "segnale 1500, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0"}},
       {"{S}:18:1: error: the signal needs 11 values, found 10 ('segnale 1500' holds a number: is "
        "the comma after the keyword missing?); line 19's first field 'segnale' is read as its "
        "tempo (as 0), so the signal of line 19 is lost; put a comma between the keyword and the "
        "first value"},
       1},
      {"a keyword in a comment", {{'L', 18, "- curva here"}}, {}, 0},
      {"a curve without its radius class",
       {{'L', 16, "curvad, 2000, 600"}},
       {"{L}:16:1: error: 'curvad' carries no radius class (a digit 1 to 6); the compiler refuses "
        "it with fault 103 (curve without a radius class digit, or the plan passes metre 1000000); "
        "write the class after the keyword, as in 'curvad2,   500,  300'"},
       1},
      {"a curve whose keyword holds both sides",
       {{'L', 16, "curva destra 2, 2000, 600"}},
       {"{L}:16:1: warning: 'curva destra 2' holds both 'd' and 's'; any 's' in the keyword makes "
        "the curve turn to the left; write 'curvad' and the class for a right-hand curve, 'curvas' "
        "for a left-hand one"},
       0},
      {"a station off the 50 m steps",
       {{'S', 15, "stazione, 9025, 12, 600, 0, 1, 0, 1, 1, 0, 4, 1, 1, 60, 8, 24, 0, COLLE ALTO"}},
       {"{S}:15:11: error: posizione 9025 m of the station is not a multiple of 50; the compiler "
        "refuses it with fault 8 (station position is not a multiple of 50); make it a multiple of "
        "50"},
       1},
      {"a station length off the 100 m steps",
       {{'S', 15, "stazione, 9000, 12, 650, 0, 1, 0, 1, 1, 0, 4, 1, 1, 60, 8, 24, 0, COLLE ALTO"}},
       {"{S}:15:21: error: lunghezza 650 m of the station is not a multiple of 100; the compiler "
        "refuses it with fault 9 (station length is not a multiple of 100); make it a multiple of "
        "100"},
       1},
      {"a signal on a station's stop cell",
       {{'S', 21, "segnale, 9200, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0"}},
       {"{S}:21:1: error: fault 16 at 9200 m: signal on a cell that is already taken: cell 185 "
        "(9250 to 9299 m) holds the stop cell of station \"COLLE ALTO\" (record 2); the compiler "
        "stops reading the text there; move it, or what holds the cell, to free cells"},
       1},
      {"a signal beyond the cell grid",
       {{'S', 25, "segnale, 30000, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0"}},
       {"{S}:25:10: error: the signal at 30000 m lies beyond the cell grid (positions up to 26900 "
        "m); the compiler refuses it with fault 15 (position beyond the end of the cell grid): "
        "nothing of the text after it is read; check the position, or the route length on line 2 "
        "of {L}"},
       1},
      {"a clock written with colons",
       {{'S', 5, "orologio, 8:15:00"}},
       {"{S}:5:1: error: the clock needs 3 values, found 1; its minuti and secondi are read from "
        "the fields that follow, from 'aderenza' on line 6 (as 0), so the adhesion of line 6 is "
        "lost; give all 3 values on the line"},
       1},
      {"a station name with a comma",
       {{'S', 16,
         "stazione, 19500, 2, 800, 0, 0, 0, 1, 1, 0, 2, 1, 1, 0, 8, 36, 0, VALLE, DI SOTTO"}},
       {"{S}:16:73: warning: the station takes 17 values; the line has more, from 'DI SOTTO' on; a "
        "text value ends at a comma: the extra fields are passed over; remove the comma from the "
        "text"},
       0},
      {"the line text's [generale] misspelt",
       {{'L', 1, "[general]"}},
       {"{L}:1:1: error: the text has no line '[generale]' (is '[general]' meant to be it?); "
        "nothing in the text is read; put the line '[generale]' before the entries"},
       1},
      {"the service text's [generale] misspelt",
       {{'S', 1, "[generle]"}},
       {"{S}:1:1: error: the text has no line '[generale]' (is '[generle]' meant to be it?); "
        "nothing in the text is read; put the line '[generale]' before the entries"},
       1},
      {"a value too wide for its Byte",
       {{'S', 14, "stazione, 0, 8, 500, 1, 0, 0, 4, 1, 0, 2, 1, 1, 300, 8, 15, 0, CASALE"}},
       {"{S}:14:49: error: ac 300 of the station does not fit its field (0..255); the compiler "
        "stops with a run-time failure (fault 25); keep it within 0..255"},
       1},
      {"a signal in cell 1",
       {{'S', 18, "segnale, 0, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0"}},
       {"{S}:18:1: error: something stands in cell 1 (metres 50 to 99), where the build keeps its "
        "integrity codes; the build stops with the error box \" Errore n. 1250\" (integrity marker "
        "slot not empty (something stands in cell 1)) and writes no binary file; move the object "
        "at least 50 m further on"},
       1},
      {"prose holding a keyword",
       {{'L', 21, "la curva del ponte"}},
       {"{L}:21:1: error: 'la curva del ponte' holds the keyword of the curve, which needs 2 "
        "values, found 0; its inizio and lunghezza are read from the fields that follow, from "
        "'[montagne]' on line 22 (as 0), so the scenery stretch of line 23 is lost; remove the "
        "keyword from it, or give all 2 values on the line",
        "{L}:21:1: error: 'la curva del ponte' carries no radius class (a digit 1 to 6); the "
        "compiler refuses it with fault 103 (curve without a radius class digit, or the plan "
        "passes metre 1000000); write the class after the keyword, as in 'curvad2,   500,  300'"},
       1},
      {"an entry as the last field of the text",
       {{'S', 29, "segnale"}},
       {"{S}:29:1: error: the signal is the last field of the text; the field that ends the text "
        "is never interpreted: it is not read; end the text with a line '[fine]'"},
       1},
      {"an adhesion beyond its byte",
       {{'S', 6, "aderenza, 0, 300"}},
       {"{S}:6:14: warning: aderenza 300 of the adhesion is outside 0..255; the files keep its low "
        "8 bits: it is stored as 44; keep it within 0..255"},
       0},
      {"a code point beyond the cell grid",
       {{'S', 27, "abbattimento codice, 40000, 270"}},
       {"{S}:27:22: error: the code point at 40000 m lies beyond the cell grid (positions up to "
        "26900 m); the compiler refuses it with fault 15 (position beyond the end of the cell "
        "grid): nothing of the text after it is read; check the position, or the route length on "
        "line 2 of {L}"},
       1},
      {"a prose line holding the station keyword",
       {{'S', 13, "La stazione di Colle, poi la valle"}},
       {"{S}:13:1: error: 'La stazione di Colle' holds the keyword of the station, which needs 17 "
        "values, found 3; its tps, tab, mar, d2_a, d3_a, rap, d1_b, d2_b, d3_b, ac, oro, orm, ors "
        "and nome are read from the fields that follow, from 'stazione' on line 14 (as 0), so the "
        "station of line 14 is lost; remove the keyword from it, or give all 17 values on the line",
        "{S}:14:1: error: fault 24: station area ends at or before 100 m; the compiler stops "
        "reading the text there; move the station, or change its length"},
       1},
      {"a code value beyond 16 bits",
       {{'S', 27, "abbattimento codice, 4000, 40000"}},
       {"{S}:27:28: warning: codice 40000 of the code point is outside 0..32767; the files keep "
        "its low 16 bits, when above 0: it is stored as -25536; keep it within 0..32767"},
       0},
      {"a station name saved as UTF-8",
       {{'S', 15,
         "stazione, 9000, 12, 600, 0, 1, 0, 1, 1, 0, 4, 1, 1, 60, 8, 24, 0, CITT\xC3\x80 ALTA"}},
       {"{S}:15:67: warning: nome 'CITT\xC3\x80 ALTA' of the station is written in UTF-8; the "
        "files "
        "keep its bytes as Windows-1252, where they read 'CITT\xC3\x83\xE2\x82\xAC ALTA'; save the "
        "text in "
        "Windows-1252"},
       0},
  };
  // Runs every case with werror off, so warning-only cases must end with 0.
  controlla_casi(casi);
}

TEST(ControllaScenarioTest, TwoIndependentMistakesInOneTextAreBothReported) {
  cartella_temporanea c;
  // Three changes in one service text: a speed limit out of range, a misspelt keyword and a short
  // signal line.
  const uscita u = controlla_collina(c, {{'S', 11, "velocita, 1000, 2000"},
                                         {'S', 22, "segnlae, 11000, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0"},
                                         {'S', 24, "segnale, 16000, 2, 4, 1, 0, 0, 2, 2, 1, 0"}});
  // The second and third findings note where the compiler would stop reading, then describe what
  // the line does past that point.
  EXPECT_EQ(
      u.out,
      "{S}:11:17: error: velocita 2000 km/h of the speed limit is outside 0..1277; the "
      "compiler stops with a run-time failure (fault 25); keep it within 0..1277\n"
      "{S}:22:1: error: unknown keyword 'segnlae' (did you mean 'segnale'?); the compiler "
      "stops reading the text at line 12; past it, the line is ignored: no signal is read; "
      "write 'segnale'\n"
      "{S}:24:1: error: the signal needs 11 values, found 10; the compiler stops reading the "
      "text at line 12; past it, line 25's first field 'segnale' is read as its tempo (as 0), "
      "so the signal of line 25 is lost; give all 11 values on the line\n");
  EXPECT_EQ(u.stato, 1);
}

TEST(ControllaScenarioTest, WarningsAloneFailOnlyWithWerror) {
  // A single change that gives one warning and no error.
  const std::vector<modifica> avviso = {{'L', 13, "pendenza, 11000, 200"}};
  // Separate folders keep the two runs from sharing files.
  cartella_temporanea a, b;
  const uscita senza = controlla_collina(a, avviso);
  const uscita con = controlla_collina(b, avviso, true);
  EXPECT_EQ(senza.stato, 0);
  EXPECT_EQ(con.stato, 1);
  // werror changes only the status, never the report.
  EXPECT_EQ(senza.out, con.out);
  EXPECT_NE(con.out.find(": warning: "), std::string::npos) << con.out;
}

TEST(ControllaScenarioTest, NothingIsWrittenAndTheTextsStayAsTheyAre) {
  cartella_temporanea c;
  // The change gives an error finding, yet the folder afterwards holds only the two texts.
  controlla_collina(c, {{'S', 21, "segnale, 9200, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0"}});
  EXPECT_EQ(elenco(c.percorso()), "Collina_4021-.txt\nCollina_linea.txt\n");
}

TEST(ControllaScenarioTest, AMissingTextIsAnErrorThatNamesTheTextsFound) {
  cartella_temporanea c;
  scrivi_tutto(c / "Collina_linea.txt", testo_autore(linea_collina()));
  // The service text exists only under train 4022, while the check asks for 4021.
  scrivi_tutto(c / "Collina_4022-.txt", testo_autore(treno_collina_righe()));
  std::ostringstream out, err;
  // Status 1 even without werror: a missing text is an error.
  EXPECT_EQ(controlla_testi(c.percorso(), nome_collina, treno_collina, false, out, err), 1);
  EXPECT_EQ(out.str(), (c / "Collina_4021-.txt").string() +
                           ":1:1: error: no service text of this name; there is nothing to check "
                           "or compile; the directory holds Collina_4022-.txt (--train 4022)\n");
}

// Whatever bytes the texts hold, the check reads them to the end and places
// every finding on a line of its text.
TEST(ControllaScenarioTest, AnyTextIsCheckedToTheEndWithEachFindingOnOneOfItsLines) {
  const std::string linea = testo_autore(linea_collina());
  const std::string treno = testo_autore(treno_collina_righe());
  // Separators, line ends, section brackets, the comment dash, digits and keyword letters, plus
  // the bytes of a UTF-8 letter and a lone high byte. `sizeof alfabeto - 1` leaves out the
  // terminating zero.
  const char alfabeto[] = ",\r\n -[]0123456789segnalpdzuoictvrb\xC3\xA0\x81";
  uint32_t stato = 12345;  // a fixed seed: the same texts on every run
  const auto casuale = [&](uint32_t n) {
    // A linear congruential step that wraps modulo 2^32 in the uint32_t.
    stato = stato * 1103515245u + 12345u;
    // The low 8 bits are shifted out before the modulo, as a power-of-two congruential step's low
    // bits repeat on short cycles.
    return (stato >> 8) % n;
  };
  // 200 trials, each making six random edits to both texts.
  for (int prova = 0; prova < 200; ++prova) {
    std::string l = linea, t = treno;
    for (std::string* testo : {&l, &t}) {
      for (int k = 0; k < 6; ++k) {
        // `dove` is below the text's size, so the edit at that index stays inside the text:
        // overwrite, insert or erase.
        const size_t dove = casuale(static_cast<uint32_t>(testo->size()));
        const char c = alfabeto[casuale(sizeof alfabeto - 1)];
        // Overwrite, insert or erase, each with one chance in three.
        switch (casuale(3)) {
          case 0:
            (*testo)[dove] = c;
            break;
          case 1:
            testo->insert(dove, 1, c);
            break;
          default:
            testo->erase(dove, 1);
        }
      }
    }
    cartella_temporanea c;
    scrivi_tutto(c / "Collina_linea.txt", l);
    scrivi_tutto(c / "Collina_4021-.txt", t);
    // The findings are taken as records, so line, column and message can be checked without
    // parsing the printed report.
    for (const rilievo& r : controlla_scenario(c.percorso(), nome_collina, treno_collina)) {
      // A finding whose file is the line text's path is checked against the damaged line text; any
      // other finding against the service text.
      const std::string& testo = r.file == (c / "Collina_linea.txt").string() ? l : t;
      // Lines end at CR LF, a lone CR or a lone LF.
      int righe = 1;
      // Counting starts at 1, so a text whose last line has no terminator still counts that line.
      for (size_t i = 0; i < testo.size(); ++i) {
        if (testo[i] == '\n' ||
            (testo[i] == '\r' && (i + 1 == testo.size() || testo[i + 1] != '\n')))
          ++righe;
      }
      EXPECT_GE(r.riga, 1) << riga_rilievo(r);
      // One past the last counted line is allowed, for a finding placed after the final line end.
      EXPECT_LE(r.riga, righe + 1) << riga_rilievo(r);
      EXPECT_GE(r.colonna, 1) << riga_rilievo(r);
      // A finding with no message would tell the author nothing.
      EXPECT_FALSE(r.cosa.empty()) << riga_rilievo(r);
    }
  }
}

// A text of very many findings is checked in one pass: the findings are
// gathered as they are met, never each compared with all the others (at the
// 4 MiB a text may hold, that would take hours).
TEST(ControllaScenarioTest, ATextOfManyFindingsIsCheckedWholeOneFindingPerLine) {
  cartella_temporanea c;
  // 300000 added lines, each of which gives a finding.
  constexpr int aggiunte = 300000;
  std::string linea = testo_autore(linea_collina());
  // `prima` counts the original text's line feeds, so the first added line is line prima + 1.
  const int prima = static_cast<int>(std::count(linea.begin(), linea.end(), '\n'));
  // A bare "x" is no entry, which the stray-prose case reports as a warning.
  for (int i = 0; i < aggiunte; ++i) linea += "x\r\n";
  scrivi_tutto(c / "Collina_linea.txt", linea);
  scrivi_tutto(c / "Collina_4021-.txt", testo_autore(treno_collina_righe()));
  const std::vector<rilievo> r = controlla_scenario(c.percorso(), nome_collina, treno_collina);
  // Every line added has its finding but the last, of which the check says
  // nothing.
  ASSERT_EQ(r.size(), static_cast<size_t>(aggiunte - 1));
  for (size_t i = 0; i < r.size(); ++i) {
    // Example: finding 0 is on line prima + 1 and finding 1 on prima + 2, so the findings arrive
    // in line order, one per added line.
    ASSERT_EQ(r[i].riga, prima + 1 + static_cast<int>(i)) << riga_rilievo(r[i]);
    // Every one of them is a warning.
    ASSERT_EQ(r[i].g, gravita::avviso) << riga_rilievo(r[i]);
  }
}

// The mistakes the compiler takes without a word: each a line or two of the
// small scenario changed, with the whole report and the exit status.
TEST(ControllaScenarioTest, EachMistakeTheCompilerTakesSilentlyIsFoundAtItsLine) {
  const caso casi[] = {
      {"a speed between the steps of 5 the cells keep",
       {{'S', 11, "velocita, 1000, 122"}},
       {"{S}:11:17: warning: velocita 122 km/h of the speed limit is not a multiple of 5; the "
        "files "
        "keep nearest(velocita / 5), in steps of 5 km/h: a multiple of 5 comes back unchanged, "
        "another speed as the nearest one; a fifth beyond 0 to 255 is a run-time failure when a "
        "cell takes it: it is stored as 120; make it a multiple of 5"},
       0},
      {"a signal's tempo from 1 to 100",
       {{'S', 18, "segnale, 1500, 2, 4, 1, 0, 0, 2, 2, 1, 0, 50"}},
       {"{S}:18:43: warning: tempo 50 of the signal is not kept as written; the files keep its low "
        "8 bits when sx is 2, else 0; 1 to 100 become 101: unchanged only with sx 2, and then for "
        "0 and 101 to 255: it reads back as tempo 101; write a value the files keep"},
       0},
      {"a board's two values the packing cannot hold",
       {{'L', 21, "indicatori_vmax, 3050, 95, 110, 120, 0, 105, 110, 120, 0"}},
       {"{L}:21:24: warning: vas 95 of the maximum-speed indicator boards is not kept as written; "
        "the files keep valore_1 to valore_3 = vXs * 20 + nearest(vXd / 5) for X = a, b, c, each "
        "its low 16 bits, a sum other pairs share (100 and 100 give 2020, as 101 and 0 do); the s "
        "speed stands in it unchanged while the d speed is 0 to 97: it reads back as vas 96, vad "
        "5; write a value the files keep"},
       0},
      {"a station's stop cell over a slow-down's end",
       {{'S', 15, "stazione, 12600, 12, 600, 0, 1, 0, 1, 1, 0, 4, 1, 1, 60, 8, 24, 0, COLLE ALTO"}},
       {"{S}:8:1: error: fault 13 at 27000 m: no free cell for a code point through or after a "
        "slow-down; the completion pass leaves it so and goes on; leave free cells where the "
        "completion pass puts its code points, or move the slow-down",
        "{S}:15:1: error: the station writes its stop cell into cell 257 (12850 to 12899 m), over "
        "the end of the slow-down of line 8; the files keep the station stop cell: the slow-down "
        "of line 8 has no end, so its codes run on to the next slow-down's end; move one of them "
        "so that each has a cell of its own"},
       1},
      {"a station's stop cell over a speed board",
       {{'S', 15, "stazione, 2850, 12, 600, 0, 1, 0, 1, 1, 0, 4, 1, 1, 60, 8, 24, 0, COLLE ALTO"}},
       {"{S}:15:1: error: the station writes its stop cell into cell 62 (3100 to 3149 m), over the "
        "maximum-speed indicator boards of line 21; the files keep the station stop cell: the "
        "maximum-speed indicator boards of line 21 is lost, and the values it left in the cell "
        "stay there unread; move one of them so that each has a cell of its own"},
       1},
      {"two gradients swapped",
       {{'L', 11, "pendenza, 6000, -3"}, {'L', 12, "pendenza, 1000, 5"}},
       {"{L}:12:11: error: the gradient change at 1000 m comes after one at 6000 m (line 11); the "
        "steps are laid in the order written: the value of line 11 ends at once, and this one runs "
        "on from where it began; write the positions in the order of the route, in whole metres"},
       1},
      {"a curve's end typed where its length goes",
       {{'L', 19, "curvad1, 13000, 14500"}},
       {"{L}:19:17: error: the curve at 13000 m is 14500 m long and runs past the route's end "
        "(20000 m); it is drawn as written: is 14500 its end rather than its length?; write its "
        "length, lunghezza, not where it ends"},
       1},
      {"a speed step typed with a thousands dot",
       {{'S', 12, "velocita, 17.000, 80"}},
       {"{S}:12:11: error: the speed limit at 17 m comes after one at 1000 m (line 11) (is "
        "'17.000' written with a thousands separator?); the steps are laid in the order written: "
        "the value of line 11 ends at once, and this one runs on from where it began; write the "
        "positions in the order of the route, in whole metres"},
       1},
      {"a scenery stretch with start and end swapped",
       {{'L', 23, "montagna, 9500, 8000, 11"}},
       {"{L}:23:17: error: the scenery stretch ends at 8000 m, before it starts (9500 m); no cell "
        "gets its scenery type, and the next stretch is judged against it; swap inizio and fine"},
       1},
      {"a scenery stretch past the grid",
       {{'L', 23, "montagna, 8000, 29000, 11"}},
       {"{L}:23:17: warning: the scenery stretch ends at 29000 m, beyond the cell grid (its last "
        "cell, 540, ends at 27050 m); the stretch stops at the grid's last cell; check its end, or "
        "the route length on line 2 of {L}"},
       0},
      {"a curve running past the route's end",
       {{'L', 19, "curvad1, 13000, 7500"}},
       {"{L}:19:17: warning: the curve ends at 20500 m, beyond the route's end (20000 m); its end "
        "is placed past the end of the route; check its length, or the route length on line 2 of "
        "{L}"},
       0},
      {"a curve keyword with neither side letter",
       {{'L', 19, "curvax1, 13000, 1500"}},
       {"{L}:19:1: warning: 'curvax1' names no side: neither 'd' (right) nor 's' (left); a curve "
        "without an 's' turns to the right; write 'curvad' and the class for a right-hand curve, "
        "'curvas' for a left-hand one"},
       0},
      {"a route length typed in kilometres",
       {{'L', 2, "lunghezza percorso, 20"}},
       {"{L}:2:21: error: the route length 20 m is shorter than 16 positions of the texts, up to "
        "19500 m, the first the gradient change at 11000 m on line 13 of {L} (is it written in "
        "kilometres?); the compiler refuses the first of them with fault 15 (position beyond the "
        "end of the cell grid) and reads nothing of the text after it; write the route length in "
        "metres, as far as the last position",
        "{L}:23:17: warning: the scenery stretch ends at 9500 m, beyond the cell grid (its last "
        "cell, 140, ends at 7050 m); the compiler stops reading the text at line 13; past it, the "
        "stretch stops at the grid's last cell; check its end, or the route length on line 2 of "
        "{L}"},
       1},
      {"a stale second route length",
       {{'L', 4, "lunghezza percorso, 15000"}},
       {"{L}:4:21: warning: a second route length, 15000 m, after 20000 m on line 2; the last one "
        "counts: the grid is sized for 15000 m; keep one route length",
        "{L}:4:21: warning: the route length 15000 m is shorter than 5 positions of the texts, up "
        "to 19500 m, the first the gradient change at 15500 m on line 14 of {L}; they are placed "
        "past the end of the route; write the route length in metres, as far as the last position"},
       0},
      {"a station missing a field of its time",
       {{'S', 15, "stazione, 9000, 12, 600, 0, 1, 0, 1, 1, 0, 4, 1, 1, 60, 8, 24, COLLE ALTO"}},
       {"{S}:15:64: warning: ors 'COLLE' of the station is not a number; it is read as 0; if a "
        "field is missing before it, the ones after it shift: the station's nome is read as "
        "'ALTO'; its time reads as 8:24:00; write a whole number"},
       0},
      {"a station with a field too many before its name",
       {{'S', 15,
         "stazione, 9000, 12, 600, 0, 1, 0, 1, 1, 0, 4, 1, 1, 60, 6, 8, 24, 0, COLLE ALTO"}},
       {"{S}:15:1: error: station '0' is scheduled at 06:08:24, 2:06:36 before 'CASALE' "
        "(08:15:00), "
        "the timed station before it; the time goes backwards; the compiler keeps it as written; "
        "check the times of the two stations",
        "{S}:15:70: warning: the station takes 17 values; the line has more, from 'COLLE ALTO' on; "
        "the extra fields are passed over; its nome is '0' (is a field too many before it?); its "
        "time reads as 6:08:24; remove the field too many"},
       1},
      {"a station name holding a control byte, quoted with it escaped",
       {{'S', 14, "stazione, 0, 8, 500, 1, 0, 0, 4, 1, 0, 2, 1, 1, 1, 8, 15, 0, CA\x1bSALE"},
        {'S', 16, "stazione, 19500, 2, 800, 0, 0, 0, 1, 1, 0, 2, 1, 1, 0, 8, 36, 0, CA\x1bSALE"}},
       {"{S}:16:1: warning: the station name 'CA\\x1bSALE' is already the name of station 1 at "
        "line 14; the compiler keeps both; a driver cannot tell them apart; give each station a "
        "name of its own"},
       0},
      {"a section name missing its closing bracket",
       {{'L', 10, "[pendenze"}},
       {"{L}:10:1: error: '[pendenze' is not a section name: it lacks its ']'; it is passed over, "
        "and the entries after it are read as part of the general part; write '[pendenze]'",
        "{L}:11:1: error: the gradient change in the general part; it is read only in the feature "
        "part: here the line is passed over; put a section name such as '[pendenze]' before it",
        "{L}:12:1: error: the gradient change in the general part; it is read only in the feature "
        "part: here the line is passed over; put a section name such as '[pendenze]' before it",
        "{L}:13:1: error: the gradient change in the general part; it is read only in the feature "
        "part: here the line is passed over; put a section name such as '[pendenze]' before it",
        "{L}:14:1: error: the gradient change in the general part; it is read only in the feature "
        "part: here the line is passed over; put a section name such as '[pendenze]' before it"},
       1},
      {"a time written as one field",
       {{'S', 15, "stazione, 9000, 12, 600, 0, 1, 0, 1, 1, 0, 4, 1, 1, 60, 8:24:00, COLLE ALTO"}},
       {"{S}:15:1: error: the station needs 17 values, found 16 ('8:24:00' is one field: the time "
        "takes hours, minutes and seconds as three); line 16's first field 'stazione' is read as "
        "its nome, so the station of line 16 is lost; 'COLLE' is read as its orm (as 0); its time "
        "reads as 8:00:00; give all 17 values on the line"},
       1},
      {"a note opened by '-' after a line's values",
       {{'S', 11, "velocita, 1000, 120   - raised for the straight"}},
       {},
       0},
      {"a comment line that names a keyword",
       {{'S', 17, "- segnale before the bridge; see the velocita board"}},
       {},
       0},
  };
  // Same runner as above, so each case must leave err empty.
  controlla_casi(casi);
}
