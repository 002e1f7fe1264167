/*
 * Tests of the dump command, which prints one compiled scenario file as text or JSON: the kind
 * taken from the file's name, the cells that hold something with their stored and text values,
 * runs of equal step values, table records with what each field means, plan samples every 1000 m,
 * and refusals of truncated, oversized, malformed or unknown files. Most tests use the
 * MostraFileTest fixture, which writes the three files of the test scenario into a temporary
 * directory, and call mostra_file through mostra to capture status and both streams. Others build
 * a model in memory, from griglia or from the carried scenario's texts, change one field and
 * compare the exact message.
 */
#include "mostra_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "compiler/memo_indicatori_v_max.h"
#include "compiler/memo_punto_codice.h"
#include "compiler/memo_rallentamento.h"
#include "compiler/memo_segnale.h"
#include "decompiler/verifica.h"
#include "driver/stato_uscita.h"
#include "dump/mostra_json.h"
#include "dump/mostra_testo.h"
#include "orario/orario.h"
#include "output/file_binari.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "sources/scenario_portato.h"
#include "support/cartella_temporanea.h"
#include "support/griglia.h"
#include "support/piano_cambiato.h"
#include "support/scenario_di_prova.h"

namespace {

// What one dump run gives: the exit status and each stream captured as a string.
struct uscita {
  int stato;
  std::string out;
  std::string err;
};

// Fresh string streams per call keep each run's output apart from earlier ones.
uscita mostra(const std::filesystem::path& p, bool json) {
  std::ostringstream out, err;
  const int stato = mostra_file(p, json, out, err);
  return {stato, out.str(), err.str()};
}

// The three files of the test scenario in a fresh directory.
class MostraFileTest : public ::testing::Test {
 protected:
  // All three files are encoded from the same model, so they agree with one another until a test
  // rewrites one.
  void SetUp() override {
    const modello m = scenario_di_prova();
    scrivi_tutto(sim(), codifica_tabella(m));
    scrivi_tutto(dat(), codifica_celle(m));
    scrivi_tutto(linea(), codifica_tracciato(m));
  }
  // Names follow the <scenario>_<train>.sim, <scenario>_<train>.dat and <scenario>_linea.dat
  // pattern that genere_da_nome reads.
  std::filesystem::path sim() const { return c / "Prova_123.sim"; }
  std::filesystem::path dat() const { return c / "Prova_123.dat"; }
  std::filesystem::path linea() const { return c / "Prova_linea.dat"; }
  cartella_temporanea c;
};

}  // namespace

// The kind comes from the ending alone: "_linea.dat" is the plan even though it also ends in
// ".dat", and any other ending gives no kind.
TEST(MostraFileKindTest, TheNameTellsTheKind) {
  EXPECT_EQ(genere_da_nome("Alvena_Brisco2_linea.dat"), genere_file::tracciato);
  EXPECT_EQ(genere_da_nome("Alvena_Brisco2_57291.dat"), genere_file::celle);
  EXPECT_EQ(genere_da_nome("Alvena_Brisco2_57291.sim"), genere_file::tabella);
  EXPECT_EQ(genere_da_nome("Alvena_Brisco2_linea.txt"), std::nullopt);
}

// 3015 bytes over 15-byte cells gives 201 cells, cell n starting at n * 50 m, so cell 22 is at
// 1100 m. Cells of tipo 0 still appear when a field such as valore_1 or marca is set. A stretch
// runs from its first cell's start to 49 m past its last cell's start (cell 9 ends at 499 m); here
// velocita 6 reads 30 km/h and 19 reads 95 km/h, and pendenza 93 reads gradient -7.
TEST_F(MostraFileTest, CellsShowWhatStandsInThemAndTheStepsAsStretches) {
  const uscita u = mostra(dat(), false);
  EXPECT_EQ(u.stato, uscita_riuscita);
  EXPECT_EQ(u.err, "");
  EXPECT_EQ(u.out,
            dat().string() +
                ": cell file, 3015 bytes\n"
                "cells: 201 (0 to 200), 50 m each\n"
                "\n"
                "cells where something stands:\n"
                "cell 1 at 50 m: no object (tipo 0), valore_1 5121, valore_2 1234, valore_3 0, "
                "valore_4 0, tempo 0, marca 0\n"
                "cell 9 at 450 m: station stop cell (tipo 10), valore_1 1, valore_2 0, "
                "valore_3 0, valore_4 0, tempo 0, marca 0\n"
                "cell 22 at 1100 m: maximum-speed indicator boards (tipo 6), valore_1 1717, "
                "valore_2 1818, valore_3 0, valore_4 0, tempo 0, marca 0; text values: vas 85, "
                "vbs 90, vcs 0, strisces 0, vad 85, vbd 90, vcd 0, strisced 0\n"
                "cell 30 at 1500 m: name board (tipo 14), valore_1 80, valore_2 0, "
                "valore_3 0, valore_4 0, tempo 0, marca 0\n"
                "cell 38 at 1900 m: no object (tipo 0), valore_1 0, valore_2 0, valore_3 0, "
                "valore_4 0, tempo 0, marca 61\n"
                "cell 40 at 2000 m: signal (tipo 1), valore_1 21, valore_2 0, valore_3 0, "
                "valore_4 60, tempo 101, marca 0; text values: sx 0, s1 2, s2 0, s3 0, rapp 6, "
                "dx 0, d1 1, d2 0, d3 0, tempo 101\n"
                "cell 46 at 2300 m: code point (tipo 12), valore_1 270, valore_2 0, "
                "valore_3 0, valore_4 0, tempo 0, marca 0; text values: valore 270\n"
                "cell 55 at 2750 m: station stop cell (tipo 10), valore_1 2, valore_2 0, "
                "valore_3 0, valore_4 0, tempo 0, marca 0\n"
                "\n"
                "stretches of equal step values:\n"
                "cells 0 to 9 (0 to 499 m): velocita 6 (30 km/h), pendenza 100 (gradient "
                "0), aderenza 3, ambiente 0\n"
                "cells 10 to 12 (500 to 649 m): velocita 6 (30 km/h), pendenza 93 "
                "(gradient -7), aderenza 3, ambiente 0\n"
                "cells 13 to 197 (650 to 9899 m): velocita 19 (95 km/h), pendenza 93 "
                "(gradient -7), aderenza 3, ambiente 0\n"
                "cells 198 to 200 (9900 to 10049 m): velocita 0 (0 km/h), pendenza 0 "
                "(gradient -100), aderenza 0, ambiente 0\n");
}

// Each kind of cell that packs text values, placed from a text line's
// values: the dump prints them beside the stored fields, in the order of the
// text line, and the JSON carries them by name; the kinds that pack none get
// nothing added.
TEST(MostraCelleTest, EachCellShowsTheTextValuesItPacksBesideTheStoredOnes) {
  // Each placement writes into m's cells; every call here is expected to return false. The cells
  // checked below are where the test expects each placement to land, e.g. the signal given 2550 m
  // in cell 52 at 2600 m.
  modello m = griglia(10000);
  int32_t sx = 2, s1 = 4, s2 = 1, s3 = 0, rapp = 0, dx = 0, d1 = 2, d2 = 1, d3 = 1, tempo = 0;
  ASSERT_FALSE(memo_segnale(m, 2550, sx, s1, s2, s3, rapp, dx, d1, d2, d3, tempo));
  // The second signal sets every digit and a time, so each text value is distinguishable in the
  // output.
  sx = 2, s1 = 9, s2 = 6, s3 = 5, rapp = 7, dx = 2, d1 = 8, d2 = 3, d3 = 4, tempo = 150;
  ASSERT_FALSE(memo_segnale(m, 3000, sx, s1, s2, s3, rapp, dx, d1, d2, d3, tempo));
  int32_t v = 60, l = 1000, f_tt = 2, d_v = 3;
  ASSERT_FALSE(memo_rallentamento(m, 5000, v, l, f_tt, 1, d_v));
  ASSERT_FALSE(memo_punto_codice(m, 6300, 270));
  ASSERT_FALSE(memo_punto_codice(m, 6500, 0));
  int32_t vas = 85, vbs = 90, vcs = 95, strisces = 1, vad = 85, vbd = 90, vcd = 95, strisced = 2;
  ASSERT_FALSE(memo_indicatori_v_max(m, 1050, vas, vbs, vcs, strisces, vad, vbd, vcd, strisced));

  // Both renderings are built once from the same cells and then searched case by case.
  const std::string testo = testo_celle(m.celle);
  const nlohmann::json js = json_celle(m.celle);
  const struct {
    const char* nome;
    size_t cella;
    std::string riga;
    // nullptr marks a kind that packs no text values, so its JSON entry must lack the key
    // entirely.
    const char* json;  // "text_values", nullptr where there is none
  } casi[] = {
      {"signal of the carried texts", 52,
       "cell 52 at 2600 m: signal (tipo 1), valore_1 42, valore_2 11, valore_3 1, valore_4 6, "
       "tempo 0, marca 0; text values: sx 2, s1 4, s2 1, s3 0, rapp 0, dx 0, d1 2, d2 1, d3 1, "
       "tempo 0",
       R"({"sx": 2, "s1": 4, "s2": 1, "s3": 0, "rapp": 0, "dx": 0, "d1": 2, "d2": 1, "d3": 1,
           "tempo": 0})"},
      {"signal with every digit and a time", 61,
       "cell 61 at 3050 m: signal (tipo 1), valore_1 98, valore_2 63, valore_3 54, valore_4 78, "
       "tempo 150, marca 0; text values: sx 2, s1 9, s2 6, s3 5, rapp 7, dx 2, d1 8, d2 3, "
       "d3 4, tempo 150",
       R"({"sx": 2, "s1": 9, "s2": 6, "s3": 5, "rapp": 7, "dx": 2, "d1": 8, "d2": 3, "d3": 4,
           "tempo": 150})"},
      {"slow-down warning board", 77,
       "cell 77 at 3850 m: slow-down warning board (tipo 4), valore_1 60, valore_2 3, "
       "valore_3 0, valore_4 0, tempo 0, marca 0; text values: v 60, d_v 3",
       R"({"v": 60, "d_v": 3})"},
      {"slow-down pre-warning cell", 76,
       "cell 76 at 3800 m: slow-down pre-warning cell (tipo 5), valore_1 1, valore_2 1, "
       "valore_3 0, valore_4 0, tempo 0, marca 0",
       nullptr},
      {"slow-down start", 101,
       "cell 101 at 5050 m: slow-down start (tipo 3), valore_1 60, valore_2 3, valore_3 2, "
       "valore_4 0, tempo 0, marca 0; text values: v 60, f_tt 2, d_v 3",
       R"({"v": 60, "f_tt": 2, "d_v": 3})"},
      {"slow-down end", 121,
       "cell 121 at 6050 m: slow-down end (tipo 2), valore_1 60, valore_2 3, valore_3 2, "
       "valore_4 0, tempo 0, marca 0; text values: v 60, f_tt 2, d_v 3",
       R"({"v": 60, "f_tt": 2, "d_v": 3})"},
      {"code point", 126,
       "cell 126 at 6300 m: code point (tipo 12), valore_1 270, valore_2 0, valore_3 0, "
       "valore_4 0, tempo 0, marca 0; text values: valore 270",
       R"({"valore": 270})"},
      {"code point without a code value", 130,
       "cell 130 at 6500 m: code point without a code value (tipo 13), valore_1 0, valore_2 0, "
       "valore_3 0, valore_4 0, tempo 0, marca 0",
       nullptr},
      {"maximum-speed indicator boards", 22,
       "cell 22 at 1100 m: maximum-speed indicator boards (tipo 6), valore_1 1717, "
       "valore_2 1818, valore_3 1919, valore_4 12, tempo 0, marca 0; text values: vas 85, "
       "vbs 90, vcs 95, strisces 1, vad 85, vbd 90, vcd 95, strisced 2",
       R"({"vas": 85, "vbs": 90, "vcs": 95, "strisces": 1, "vad": 85, "vbd": 90, "vcd": 95,
           "strisced": 2})"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    // Surrounding the line with newlines makes the match a whole line, not a prefix of a longer
    // one.
    EXPECT_NE(testo.find("\n" + c.riga + "\n"), std::string::npos) << testo;
    // The JSON cells array holds only the listed cells, so each entry is found by its "index"
    // rather than by position.
    const auto j = std::find_if(js["cells"].begin(), js["cells"].end(),
                                [&](const nlohmann::json& x) { return x["index"] == c.cella; });
    ASSERT_NE(j, js["cells"].end());
    if (c.json == nullptr) {
      EXPECT_FALSE(j->contains("text_values")) << *j;
    } else {
      EXPECT_EQ((*j)["text_values"], nlohmann::json::parse(c.json));
    }
  }
}

// A station's fields carry what the station line's keyword description says
// of them; the area, which no single value of the line fills, what the field
// list says; the time its clock.
TEST(MostraTabellaTest, StationFieldsCarryWhatTheStationLineMakesOfThem) {
  // Value-initialised so every field not set below is zero, as in an unused record.
  tabella_voci t{};
  voce& s = t[1];
  s.tipo = 2;
  s.inizio = 4100;
  s.fine = 4950;
  s.posizione = 4500;
  s.tps = 3;
  s.mar = 1;
  s.tab = 2;
  s.d2_a = 4;
  // 64200 seconds is 17 h (61200 s) plus 3000 s, i.e. 17:50:00 as the expected line shows.
  s.orario = 64200;
  s.nome = "ALFA";
  const std::string testo = testo_tabella(t);
  const struct {
    const char* nome;
    std::string riga;
  } casi[] = {
      {"tps", "  tps 3 (station line value tps, kept as read)"},
      {"mar",
       "  mar 1 (station line value mar, kept as read; 0 for kinds 5 to 8 and for the first "
       "station; not 0: a centred area ends 50 m further)"},
      {"tab",
       "  tab 2 (station line value tab, kept as read; 0 when the length is below 600 and for "
       "the first station)"},
      {"a stored column", "  d2_a 4 (station line value d2_a, kept as read)"},
      {"position",
       "  posizione 4500 (station line value posizione in m, kept as read; position "
       "of the station)"},
      {"area", "  inizio 4100 (start of the station area, m)"},
      {"time", "  orario 64200 (17:50:00)"},
  };
  // Each expected line is matched whole, with the field's value and its description.
  for (const auto& c : casi) {
    EXPECT_NE(testo.find("\n" + c.riga + "\n"), std::string::npos) << c.nome << "\n" << testo;
  }
}

// rfind at position 0 checks the header: 2987 bytes holding 87 records, record 0 shown as unused
// and empty.
TEST_F(MostraFileTest, TableShowsRecordsWithTheirFieldNames) {
  const uscita u = mostra(sim(), false);
  EXPECT_EQ(u.stato, uscita_riuscita);
  const std::string& t = u.out;
  EXPECT_EQ(t.rfind(sim().string() + ": table file, 2987 bytes\ntable: 87 records\n"
                                     "record 0 (unused): empty\nrecord 1 (station)\n",
                    0),
            0u);
  EXPECT_NE(t.find("record 2 (station)\n"
                   "  tipo 2 (station line value tipo, kept as read; station kind: its area and "
                   "the cells it marks)\n"
                   "  inizio 2200 (start of the station area, m)\n"
                   "  fine 2800 (end of the station area, m)\n"
                   "  posizione 2500 (station line value posizione in m, kept as read; position "
                   "of the station)\n"
                   "  tps 0 (station line value tps, kept as read)\n"
                   "  nome \"CITTÀ BETA\"\n"),
            std::string::npos)
      << t;
  // 64800 seconds is exactly 18 h.
  EXPECT_NE(t.find("  orario 64800 (18:00:00)\n"), std::string::npos) << t;
  // A run of empty records, here 3 to 79, is collapsed into one line.
  EXPECT_NE(t.find("records 3 to 79: empty\nrecord 80 (name board text)\n"), std::string::npos)
      << t;
  // The route record gives inizio, fine and posizione meanings of their own: braked mass, line
  // length and cars.
  EXPECT_NE(t.find("record 84 (route)\n  tipo 0\n  inizio 0 (braked mass, %)\n"
                   "  fine 3000 (line length, m)\n  posizione 6 (cars)\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("record 86 (train)\n"), std::string::npos) << t;
  EXPECT_NE(t.find("  nome \"123\"\n"), std::string::npos) << t;
}

// Metres 0 to 10000 sampled every 1000 m gives 11 lines; with the three header lines the output
// has 14 newlines. Metre 0 holds integer elements and metre 10000 empty ones, each shown by its
// kind.
TEST_F(MostraFileTest, PlanIsSampledEvery1000Metres) {
  const uscita u = mostra(linea(), false);
  EXPECT_EQ(u.stato, uscita_riuscita);
  EXPECT_EQ(u.out.rfind(linea().string() + ": line geometry file, 199964 bytes\n"
                                           "plan: metres 0 to 10000, two coordinates each\n"
                                           "metre: coordinate 0, coordinate 1 (every 1000 m)\n"
                                           "0: 0 (Integer), 0 (Integer)\n"
                                           "1000: 0.000, 1000.000\n",
                        0),
            0u)
      << u.out;
  EXPECT_NE(u.out.find("\n10000: empty, empty\n"), std::string::npos) << u.out;
  EXPECT_EQ(std::count(u.out.begin(), u.out.end(), '\n'), 3 + 11);
}

// Unlike the text, the JSON records array keeps all 87 records, empty ones included, so index 80
// is record 80.
TEST_F(MostraFileTest, JsonCarriesEveryFieldUnderItsName) {
  const uscita t = mostra(sim(), true);
  ASSERT_EQ(t.stato, uscita_riuscita);
  const nlohmann::json js = nlohmann::json::parse(t.out);
  EXPECT_EQ(js["kind"], "table");
  EXPECT_EQ(js["file"], sim().string());
  ASSERT_EQ(js["records"].size(), 87u);
  EXPECT_EQ(js["records"][2]["nome"], "CITTÀ BETA");
  EXPECT_EQ(js["records"][2]["role"], "station");
  EXPECT_EQ(js["records"][1]["inizio"], -500);
  EXPECT_EQ(js["records"][80]["role"], "name board text");

  const uscita c = mostra(dat(), true);
  ASSERT_EQ(c.stato, uscita_riuscita);
  const nlohmann::json jc = nlohmann::json::parse(c.out);
  // count is every cell in the file, while cells lists only the 8 that hold something, so cells[5]
  // is cell 40.
  EXPECT_EQ(jc["count"], 201);
  ASSERT_EQ(jc["cells"].size(), 8u);
  EXPECT_EQ(jc["cells"][5], nlohmann::json::parse(R"({"index": 40, "metre": 2000,
      "type": "signal", "tipo": 1, "valore_1": 21, "valore_2": 0, "valore_3": 0,
      "valore_4": 60, "tempo": 101, "marca": 0, "text_values": {"sx": 0, "s1": 2, "s2": 0,
      "s3": 0, "rapp": 6, "dx": 0, "d1": 1, "d2": 0, "d3": 0, "tempo": 101}})"));
  EXPECT_FALSE(jc["cells"][1].contains("text_values")) << "a stop cell packs no text value";
  // steps[2] is the third stretch, the one from cell 13 to 197 in the text dump.
  EXPECT_EQ(jc["steps"][2], nlohmann::json::parse(R"({"first_cell": 13, "last_cell": 197,
      "ambiente": 0, "velocita": 19, "pendenza": 93, "aderenza": 3})"));

  const uscita p = mostra(linea(), true);
  ASSERT_EQ(p.stato, uscita_riuscita);
  const nlohmann::json jp = nlohmann::json::parse(p.out);
  EXPECT_EQ(jp["last_metre"], 10000);
  ASSERT_EQ(jp["samples"].size(), 11u);
  EXPECT_EQ(jp["samples"][0]["coordinate_1"], 0);
  EXPECT_EQ(jp["samples"][1]["coordinate_1"], 1000.0);
  // An empty plan element comes out as JSON null.
  EXPECT_TRUE(jp["samples"][10]["coordinate_0"].is_null());
}

// Each case damages one fixture file, checks the refusal, then writes the whole file back so the
// next case starts from intact files.
TEST_F(MostraFileTest, TruncatedAndOversizedFilesGetAClearErrorForEachKind) {
  struct caso {
    std::filesystem::path file;
    // Positive taglio trims bytes off the end; negative appends that many 0x05 bytes.
    int taglio;  // bytes removed (negative: bytes added)
    std::string messaggio;
  };
  // Removing 15 * 100 bytes leaves 101 whole cells, below the 141-cell minimum; removing 4 or
  // adding 1 leaves a size that is no multiple of 15. Only a prefix of each message is compared,
  // so a byte offset may follow the plan's message.
  const caso casi[] = {
      {sim(), 3, "not a table file: truncated: record 86 at byte 2950 runs past the end"},
      {sim(), -2, "not a table file: oversized: 2 bytes after record 86"},
      {dat(), 15 * 100, "not a cell file: 101 cells: a cell file holds 141 to 20141 cells"},
      {dat(), 4, "not a cell file: 3011 bytes: not a whole number of 15-byte cells"},
      {dat(), -1, "not a cell file: 3016 bytes: not a whole number of 15-byte cells"},
      {linea(), 5, "not a line geometry file: truncated: a double element at byte"},
      {linea(), -1, "not a line geometry file: truncated: a tag at byte 199964"},
  };
  for (const caso& k : casi) {
    const std::string intero = leggi_tutto(k.file);
    const std::string guasto = k.taglio >= 0 ? intero.substr(0, intero.size() - k.taglio)
                                             : intero + std::string(-k.taglio, '\x05');
    scrivi_tutto(k.file, guasto);
    const uscita u = mostra(k.file, false);
    EXPECT_EQ(u.stato, uscita_file_non_scritto) << k.messaggio;
    EXPECT_EQ(u.out, "");
    EXPECT_EQ(u.err.rfind("scenario: " + k.file.string() + ": " + k.messaggio, 0), 0u) << u.err;
    scrivi_tutto(k.file, intero);
  }
}

// A missing path reports the system's error text; an unknown ending lists the three endings that
// are accepted.
TEST_F(MostraFileTest, MissingAndUnknownFilesAreNamed) {
  const uscita assente = mostra(c / "Altro_1.sim", false);
  EXPECT_EQ(assente.stato, uscita_file_non_scritto);
  EXPECT_EQ(assente.err,
            "scenario: " + (c / "Altro_1.sim").string() + ": No such file or directory\n");
  const uscita ignoto = mostra(c / "Prova_linea.txt", false);
  EXPECT_EQ(ignoto.stato, uscita_file_non_scritto);
  EXPECT_EQ(ignoto.err, "scenario: " + (c / "Prova_linea.txt").string() +
                            ": not a compiled scenario file (the name must end in "
                            "\"_linea.dat\", \".dat\" or \".sim\")\n");
}

namespace {

// The carried scenario's compiled model, built in memory once.
const modello& portato() {
  // A function-local static compiles the carried scenario once per test process; the reference
  // returned stays valid for all later callers.
  static const esito_compilazione b =
      compila_testi(dati_linea(), dati_treno(), scenario_portato, treno_portato, 1);
  return b.m;
}

// A file of the carried scenario with one thing changed, and what dump says.
struct caso_formato {
  const char* etichetta;
  genere_file genere;
  std::function<void(modello&)> cambia;
  // Only the tail of the error is stored; the test adds the prefix from the file's path and the
  // kind's description.
  std::string motivo;  // after "scenario: <file>: not a <kind>: "
};

}  // namespace

// Each case copies the carried model, breaks one field, writes only the file of that kind under
// its proper name so genere_da_nome picks the right reader, and expects both text and JSON to
// refuse it with the same single line.
TEST(MostraFileFormatoTest, AFileThatBreaksWhatTheFormatFixesIsRefusedNamingThePlace) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const caso_formato casi[] = {
      {"a wrong table marker", genere_file::tabella,
       [](modello& m) { m.tabella[voce_scenario].d2_a = 22107; },
       "record 85 (scenario): d2_a (marker) is 22107, where every table file holds 610"},
      {"a wrong cell marker", genere_file::celle, [](modello& m) { m.celle[1].valore_1 = 5120; },
       "cell 1 (50 to 99 m): valore_1 (marker) is 5120, where every cell file holds 5121"},
      {"an unknown cell type", genere_file::celle, [](modello& m) { m.celle[100].tipo = 7; },
       "cell 100 (5000 to 5049 m): tipo is 7, not a cell type any placement writes"},
      {"a field a fixed record leaves 0", genere_file::tabella,
       [](modello& m) { m.tabella[voce_percorso].tps = 3; },
       "record 84 (route): tps is 3, where this record holds 0"},
      {"a name in a fixed record that has none", genere_file::tabella,
       [](modello& m) { m.tabella[voce_progressiva_uno].nome = "X"; },
       "record 83 (kilometric-progressive change): nome is not empty, where this record holds "
       "no name"},
      {"a record 0 that is not empty", genere_file::tabella,
       [](modello& m) { m.tabella[0].fine = 9; },
       "record 0 (unused): fine is 9, where this record holds 0"},
      {"a plan value that is not a number", genere_file::tracciato,
       [&](modello& m) {
         // cambia_piano applies the given change to the model's plan.
         cambia_piano(m, [&](tracciato_piano& t) { t.metti_doppio(500, 0, nan); });
       },
       "metre 500 of coordinate 0 is not a number: a plan holds finite numbers only"},
      {"an infinite plan value", genere_file::tracciato,
       [&](modello& m) {
         cambia_piano(m, [&](tracciato_piano& t) { t.metti_doppio(1000, 1, -inf); });
       },
       "metre 1000 of coordinate 1 is minus infinite: a plan holds finite numbers only"},
  };
  for (const caso_formato& k : casi) {
    cartella_temporanea c;
    modello m = portato();
    k.cambia(m);
    const file_uscita& f = file_di(k.genere);
    const std::filesystem::path p = c / nomi_per(scenario_portato, treno_portato).di(f);
    scrivi_tutto(p, in_memoria(f.metti, m));
    // The refusal must not depend on the output mode: same status, no output and the same error
    // line either way.
    for (const bool json : {false, true}) {
      const uscita u = mostra(p, json);
      EXPECT_EQ(u.stato, uscita_file_non_scritto) << k.etichetta;
      EXPECT_EQ(u.out, "") << k.etichetta;
      EXPECT_EQ(u.err,
                "scenario: " + p.string() + ": not a " + f.descrizione + ": " + k.motivo + "\n")
          << k.etichetta;
    }
  }
}

// Every file of file_del_build, written from the unchanged carried model, passes the format
// checks.
TEST(MostraFileFormatoTest, TheCarriedScenariosFilesFitTheFormat) {
  cartella_temporanea c;
  const nomi_file nomi = nomi_per(scenario_portato, treno_portato);
  for (const file_uscita& f : file_del_build) {
    const std::filesystem::path p = c / nomi.di(f);
    scrivi_tutto(p, in_memoria(f.metti, portato()));
    const uscita u = mostra(p, false);
    EXPECT_EQ(u.stato, uscita_riuscita) << f.descrizione << ": " << u.err;
  }
}

// A clock hour of -1 in the service text is only warned about by check and
// compiles without a fault, so the files hold it: dump shows it, and so does
// a station's negative time.
TEST(MostraFileFormatoTest, NegativeTimesThatATextCanGiveAreShownNotRefused) {
  // A train record with d1_b -1 and a station time of -60 seconds; both must be printed rather
  // than refused.
  cartella_temporanea c;
  modello m = portato();
  m.tabella[voce_treno].d1_b = -1;
  m.tabella[1].orario = -60;
  const file_uscita& f = file_di(genere_file::tabella);
  const std::filesystem::path p = c / nomi_per(scenario_portato, treno_portato).di(f);
  scrivi_tutto(p, in_memoria(f.metti, m));
  const uscita u = mostra(p, false);
  ASSERT_EQ(u.stato, uscita_riuscita) << u.err;
  EXPECT_NE(u.out.find("  d1_b -1 (clock hours)\n"), std::string::npos) << u.out;
  // Only the start is matched, leaving the clock text for a negative time unchecked.
  EXPECT_NE(u.out.find("  orario -60 ("), std::string::npos) << u.out;
}

// A name that holds what a terminal acts on, quotes and backslashes: the
// text shows each visibly, JSON escapes it by its own rules, and neither
// passes a control byte through.
TEST_F(MostraFileTest, ControlCharactersInANameAreShownAsEscapes) {
  modello m = scenario_di_prova();
  // The explicit length 19 keeps every byte, including the ones a terminal acts on.
  m.tabella[1].nome = std::string("A\x1b[2J\"B\"\\x41\x07\r\n\x7f\x81\xC0\t", 19);
  scrivi_tutto(sim(), codifica_tabella(m));

  const uscita t = mostra(sim(), false);
  ASSERT_EQ(t.stato, uscita_riuscita) << t.err;
  // In the text, control bytes and 0x81 become \xNN escapes, quote and backslash are escaped, and
  // byte 0xC0 is shown as À.
  EXPECT_NE(t.out.find("  nome \"A\\x1b[2J\\\"B\\\"\\\\x41\\x07\\x0d\\x0a\\x7f\\x81À\\x09\"\n"),
            std::string::npos)
      << t.out;

  const uscita j = mostra(sim(), true);
  ASSERT_EQ(j.stato, uscita_riuscita) << j.err;
  EXPECT_NE(j.out.find(R"("nome": "A\u001b[2J\"B\"\\x41\u0007\r\n)"), std::string::npos) << j.out;
  // Parsed back, 0x81 has become U+FFFD (EF BF BD), 0xC0 is À in UTF-8 (C3 80), and DEL is
  // unchanged.
  EXPECT_EQ(nlohmann::json::parse(j.out)["records"][1]["nome"],
            "A\x1b[2J\"B\"\\x41\x07\r\n\x7f\xEF\xBF\xBD\xC3\x80\t");

  // JSON's rules let DEL stand as it is, which a terminal ignores.
  const auto controlli = [](const std::string& s, bool con_del) {
    // ch >= 0 keeps bytes above 0x7F out of the count where char is signed; a newline is allowed
    // as the line end.
    return std::count_if(s.begin(), s.end(), [&](char ch) {
      return (ch >= 0 && ch < 0x20 && ch != '\n') || (con_del && ch == 0x7f);
    });
  };
  // The text may hold no DEL; JSON may, since its rules leave DEL unescaped.
  EXPECT_EQ(controlli(t.out, true), 0);
  EXPECT_EQ(controlli(j.out, false), 0);
}

TEST_F(MostraFileTest, TheTablesJsonCarriesTheServiceInTimeWithTheCellsBesideIt) {
  const modello m = scenario_di_prova();
  // The expected service is computed directly from the same table and cells that the fixture
  // wrote.
  const servizio_orario s = orario_servizio(m.tabella, m.celle);
  ASSERT_FALSE(s.fermate.empty());
  const nlohmann::json con = nlohmann::json::parse(mostra(sim(), true).out)["service"];
  ASSERT_EQ(con["stations"].size(), s.fermate.size());
  for (size_t k = 0; k < s.fermate.size(); ++k) {
    EXPECT_EQ(con["stations"][k]["record"], s.fermate[k].voce);
    // A station with no time must have null seconds, one with a time a value.
    EXPECT_EQ(con["stations"][k]["seconds"].is_null(), !s.fermate[k].orario);
  }
  ASSERT_EQ(con["stretches"].size(), s.tratte.size());
  for (size_t k = 0; k < s.tratte.size(); ++k) {
    EXPECT_EQ(con["stretches"][k]["scheduled_seconds"], s.tratte[k].previsto);
    // Least times are compared only for stretches of positive distance.
    if (s.tratte[k].distanza > 0) {
      EXPECT_EQ(con["stretches"][k]["least_seconds"], s.tratte[k].minimo.secondi);
    }
  }
  // Without the cells file the least times are not known.
  std::filesystem::remove(dat());
  // With the cell file removed, the table's dump still carries every station, but no stretch has a
  // least time.
  const nlohmann::json senza = nlohmann::json::parse(mostra(sim(), true).out)["service"];
  for (const nlohmann::json& t : senza["stretches"]) EXPECT_TRUE(t["least_seconds"].is_null());
  EXPECT_EQ(senza["stations"].size(), s.fermate.size());
}
