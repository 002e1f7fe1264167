/*
 * Tests the two tools that turn an author's texts into the program's binary files. esporta_testi
 * writes the carried scenario's line text and service text into a folder. compila_testi reads a
 * line text `<name>_linea.txt` and a service text `<name>_<train>-.txt`, then writes
 * `<name>_linea.dat`, `<name>_<train>.sim` and `<name>_<train>.dat`, reporting each one on the out
 * stream and each fault on the err stream. Each test works in a fresh temporary folder: it either
 * exports the carried texts or writes the small "Prova" texts directly, then compiles. It then
 * checks the exit status, the exact text of both streams, and which files were written or left as
 * they were.
 */
#include "compila_testi.h"

#include <gtest/gtest.h>

#include <sstream>

#include "driver/avvio.h"
#include "driver/finestra.h"
#include "driver/stato_uscita.h"
#include "esporta_testi.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "support/cartella_temporanea.h"

namespace {

// The exit status of one tool run with everything it printed on its two streams. Capturing both
// streams lets each test compare the whole output as text.
struct uscita {
  int stato;
  std::string out;
  std::string err;
};

// Runs compila_testi with in-memory streams. The defaults compile the carried scenario with the
// plan and without --write-on-fault. Note that the parameter order differs from compila_testi's:
// `senza_piano` comes before the names here but is passed after them.
uscita compila(const std::filesystem::path& cartella, bool senza_piano = false,
               const std::string& nome = scenario_portato, const std::string& treno = treno_portato,
               bool scrivi_con_guasti = false) {
  std::ostringstream out, err;
  const int stato = compila_testi(cartella, nome, treno, senza_piano, scrivi_con_guasti, out, err);
  return {stato, out.str(), err.str()};
}

// With `sostituisci` false, export refuses when the texts already exist; true overwrites them.
uscita esporta(const std::filesystem::path& cartella, bool sostituisci = false) {
  std::ostringstream out, err;
  const int stato = esporta_testi(cartella, sostituisci, out, err);
  return {stato, out.str(), err.str()};
}

// The last err line of a compile that recorded a fault without --write-on-fault. Runs given the
// flag print the fault lines without it.
const std::string rifiuto_con_guasti =
    "scenario: no binary file was written, since a fault was recorded (--write-on-fault writes "
    "them all the same)\n";

// The carried scenario's binaries, in the order the compile reports writing them. Index 0 is the
// line geometry file, which a compile without the plan does not write.
const char* const binari[] = {"Alvena_Brisco2_linea.dat", "Alvena_Brisco2_57291.sim",
                              "Alvena_Brisco2_57291.dat"};

// The author's texts of the small scenario "Prova", train "7": a line of
// 10 km (cells 0 to 340) and a service text, each a few lines; `generale`
// and `tratti` go into the line text, `righe` into the service text.
struct testi_prova {
  std::string generale;
  std::string tratti;
  std::string righe;
};

std::string testo_linea(const testi_prova& t) {
  return "[generale]\r\nlunghezza percorso, 10000\r\n" + t.generale + "[pendenze]\r\n" + t.tratti +
         "[fine]\r\n                \r\n";
}

std::string testo_treno(const testi_prova& t) {
  return "[generale]\r\n" + t.righe + "[fine]\r\n";
}

// Per the expected faults below, this station at 0 m has its stop cell in cell 9 (450 to 499 m)
// and its area ends at 500 m. A signal at 400 m or a second station at 900 m therefore collides
// with it.
const std::string stazione_alfa =
    "stazione, 0, 8, 500, 1, 0, 0, 4, 1, 0, 2, 1, 1, 1, 17, 50, 0, ALFA\r\n";

}  // namespace

TEST(CompilaTestiTest, ExportThenCompileGivesTheFilesOfTheProgramAndKeepsTheTexts) {
  cartella_temporanea autore, programma;
  // The exported service text keeps a '-' after the train number; the binaries compiled from it
  // drop it.
  const uscita e = esporta(autore.percorso());
  ASSERT_EQ(e.stato, uscita_riuscita) << e.err;
  EXPECT_EQ(e.out, "wrote " + (autore / "Alvena_Brisco2_linea.txt").string() + "\nwrote " +
                       (autore / "Alvena_Brisco2_57291-.txt").string() + "\n");

  // With the defaults (carried scenario, plan on), all three binaries are written and nothing goes
  // to err.
  const uscita c = compila(autore.percorso());
  EXPECT_EQ(c.stato, uscita_riuscita) << c.err;
  EXPECT_EQ(c.err, "");
  EXPECT_EQ(c.out, "wrote " + (autore / binari[0]).string() + "\nwrote " +
                       (autore / binari[1]).string() + "\nwrote " + (autore / binari[2]).string() +
                       "\n");
  // The texts are still there, unchanged.
  EXPECT_EQ(leggi_tutto(autore / "Alvena_Brisco2_linea.txt"), dati_linea());
  EXPECT_EQ(leggi_tutto(autore / "Alvena_Brisco2_57291-.txt"), dati_treno());

  // Starting the program in an empty second folder makes it write its own copies of the binaries.
  // The compiled files must match those byte for byte.
  std::ostringstream finestra_uscita;
  auto f = finestra_console(finestra_uscita);
  ASSERT_EQ(avvio(*f, programma.percorso()).stato, uscita_riuscita);
  for (const char* nome : binari) {
    const std::string atteso = leggi_tutto(programma / nome);
    // Two missing files would both read as empty and compare equal, so the program's copy must
    // have content.
    ASSERT_FALSE(atteso.empty()) << nome;
    // Comparing with == inside EXPECT_TRUE reports only the file name on a mismatch, not the two
    // binary contents.
    EXPECT_TRUE(leggi_tutto(autore / nome) == atteso) << nome << " differs";
  }
}

TEST(CompilaTestiTest, WithoutThePlanTheLineGeometryFileIsLeftAlone) {
  cartella_temporanea c;
  ASSERT_EQ(esporta(c.percorso()).stato, uscita_riuscita);
  // The geometry file gets known content, so the test can tell whether the compile touched it.
  scrivi_tutto(c / binari[0], "old");
  // The `true` is `senza_piano`: without the plan only the .sim and .dat are written, and the out
  // stream lists just those two.
  const uscita u = compila(c.percorso(), true);
  EXPECT_EQ(u.stato, uscita_riuscita) << u.err;
  EXPECT_EQ(u.out,
            "wrote " + (c / binari[1]).string() + "\nwrote " + (c / binari[2]).string() + "\n");
  EXPECT_EQ(leggi_tutto(c / binari[0]), "old");
}

TEST(CompilaTestiTest, ExportKeepsAnAuthorsTextsUnlessToldToReplaceThem) {
  cartella_temporanea c;
  // Neither folder level exists yet; the first export creates both.
  const std::filesystem::path cartella = c / "nuova" / "scenario";
  ASSERT_EQ(esporta(cartella).stato, uscita_riuscita);
  // Only the service text is changed. The refusal below still names the line text, and neither
  // text is rewritten.
  scrivi_tutto(cartella / "Alvena_Brisco2_57291-.txt", "my own");
  const uscita u = esporta(cartella);
  EXPECT_EQ(u.stato, uscita_file_non_scritto);
  EXPECT_EQ(u.err, "scenario: " + (cartella / "Alvena_Brisco2_linea.txt").string() +
                       ": already exists; nothing written (--force replaces the texts)\n");
  EXPECT_EQ(leggi_tutto(cartella / "Alvena_Brisco2_57291-.txt"), "my own");
  // With `sostituisci` the export overwrites both texts, so the service text is back to the
  // carried content.
  EXPECT_EQ(esporta(cartella, true).stato, uscita_riuscita);
  EXPECT_EQ(leggi_tutto(cartella / "Alvena_Brisco2_57291-.txt"), dati_treno());
}

// Every fault reaches the author as one line: the text and its line, the
// code, the position and the meaning, and what stands in the way.
TEST(CompilaTestiTest, EachFaultIsReportedWithItsTextAndLine) {
  // `stato` is the expected exit status. `riga` is the line in the chosen text, with 0 meaning the
  // message names the text without a line. `resto` is the message after the path prefix.
  struct caso {
    testi_prova t;
    int stato;
    const char* testo;  // "L" line text, "S" service text, "" neither
    int riga;
    std::string resto;
  };
  // The ten values after a signal's position; "segnale, <position>" plus these makes a line of 11
  // values.
  const std::string segnale = ", 2, 4, 1, 0, 0, 2, 2, 1, 0, 0\r\n";
  // Each case expects status 4. The last three faults come from the completion pass, so their
  // message carries neither path nor line. The kilometric-progressive case uses riga 0 and gets
  // the path with no line number. Positions map to cells of 50 m as the messages show: a name
  // board at 1050 m lands in cell 22, spanning 1100 to 1149 m.
  const caso casi[] = {
      {{"ripetizione segnali 9 codici, 4925, 0\r\n", "", ""},
       4,
       "L",
       3,
       "fault 3: signal-repetition start is not a multiple of 50"},
      {{"ripetizione segnali 9 codici, 4900, 4925\r\n", "", ""},
       4,
       "L",
       3,
       "fault 4: signal-repetition end is not a multiple of 50"},
      {{"ripetizione segnali codici, 4900, 5000\r\n", "", ""},
       4,
       "L",
       3,
       "fault 5: signal-repetition keyword names neither 4 nor 9 codes"},
      {{"", "pendenza, 500, 1\r\ncurva, 1000, 10\r\n", ""},
       4,
       "L",
       5,
       "fault 103: curve without a radius class digit, or the plan passes metre 1000000"},
      {{"", "cartello indicatore, 1050, (A)\r\ncartello indicatore, 1060, (B)\r\n", ""},
       4,
       "L",
       5,
       "fault 6 at 1060 m: name board on a cell that is already taken: cell 22 (1100 to 1149 m) "
       "holds the name board \"(A)\""},
      {{"",
        "cartello indicatore, 1050, (A)\r\nindicatori_vmax, 1050, 85, 90, 95, 0, 85, 90, 95, 0\r\n",
        ""},
       4,
       "L",
       5,
       "fault 21 at 1050 m: maximum-speed indicator boards on a cell that is already taken: cell "
       "22 (1100 to 1149 m) holds the name board \"(A)\""},
      {{"", "pendenza, 500, 1\r\npendenza, 16901, 2\r\n", ""},
       4,
       "L",
       5,
       "fault 15 at 16901 m: position beyond the end of the cell grid: the grid ends with cell 340 "
       "(17000 to 17049 m); positions up to 16900 m are accepted"},
      {{"progressiva uno, 1025, 0, 0\r\n", "", ""},
       4,
       "L",
       0,
       "fault 2: a kilometric-progressive change whose position or value is not a multiple of 50"},
      {{"", "", "velocita, 0, 100\r\nvelocita, 16901, 2\r\n"},
       4,
       "S",
       3,
       "fault 15 at 16901 m: position beyond the end of the cell grid: the grid ends with cell 340 "
       "(17000 to 17049 m); positions up to 16900 m are accepted"},
      {{"", "", stazione_alfa + "segnale, 400" + segnale},
       4,
       "S",
       3,
       "fault 16 at 400 m: signal on a cell that is already taken: cell 9 (450 to 499 m) holds the "
       "stop cell of station \"ALFA\" (record 1)"},
      {{"", "", "segnale, 2550" + segnale + "abbattimento codice, 2600, 270\r\n"},
       4,
       "S",
       3,
       "fault 7 at 2600 m: code point on a cell that is already taken: cell 52 (2600 to 2649 m) "
       "holds a signal"},
      {{"", "", "stazione, 1025, 8, 500, 1, 0, 0, 4, 1, 0, 2, 1, 1, 1, 17, 50, 0, ALFA\r\n"},
       4,
       "S",
       2,
       "fault 8 at 1025 m: station position is not a multiple of 50"},
      {{"", "", "stazione, 1000, 8, 450, 1, 0, 0, 4, 1, 0, 2, 1, 1, 1, 17, 50, 0, ALFA\r\n"},
       4,
       "S",
       2,
       "fault 9 at 1000 m: station length is not a multiple of 100"},
      {{"", "",
        stazione_alfa + "stazione, 900, 2, 200, 0, 0, 0, 1, 1, 0, 4, 0, 0, 0, 18, 0, 0, BETA\r\n"},
       4,
       "S",
       3,
       "fault 22 at 900 m: station area starts less than 350 m after the previous station's area: "
       "station \"BETA\" (record 2) starts at 800 m, station \"ALFA\" ends at 500 m"},
      {{"", "", "stazione, 0, 2, 200, 0, 0, 0, 1, 1, 0, 4, 0, 0, 0, 18, 0, 0, BETA\r\n"},
       4,
       "S",
       2,
       "fault 24: station area ends at or before 100 m"},
      {{"", "", "segnale, 3800" + segnale + "rallentamento, 5000, 60, 500, 0, 0, 0\r\n"},
       4,
       "S",
       3,
       "fault 17 at 5000 m: slow-down warning board on a cell that is already taken: cell 77 "
       "(3850 to 3899 m) holds a signal"},
      {{"", "", "segnale, 5000" + segnale + "rallentamento, 5000, 60, 500, 0, 0, 0\r\n"},
       4,
       "S",
       3,
       "fault 18 at 5000 m: slow-down start on a cell that is already taken: cell 101 (5050 to "
       "5099 m) holds a signal"},
      {{"", "", "segnale, 5500" + segnale + "rallentamento, 5000, 60, 500, 0, 0, 0\r\n"},
       4,
       "S",
       3,
       "fault 19 at 5000 m: slow-down end on a cell that is already taken: cell 111 (5550 to "
       "5599 m) holds a signal"},
      {{"", "", "segnale, 3700" + segnale + "rallentamento, 5000, 60, 500, 0, 1, 0\r\n"},
       4,
       "S",
       3,
       "fault 20 at 5000 m: slow-down pre-warning cells already taken: cell 75 (3750 to 3799 m) "
       "holds a signal"},
      {{"", "",
        "segnale, 1600" + segnale + "segnale, 1650" + segnale + "segnale, 1700" + segnale +
            "rallentamento, 3000, 120, 500, 0, 0, 0\r\n"},
       4,
       "",
       0,
       "completion pass: fault 11 at 1750 m: no free cell before a signal near a slow-down warning "
       "board"},
      {{"", "",
        "rallentamento, 950, 120, 500, 0, 0, 0\r\nsegnale, 600" + segnale + "segnale, 650" +
            segnale + "segnale, 700" + segnale},
       4,
       "",
       0,
       "completion pass: fault 12 at 1000 m: no free cell in a window before a slow-down start"},
      {{"", "",
        "rallentamento, 5000, 60, 1000, 0, 0, 0\r\nsegnale, 5350" + segnale + "segnale, 5400" +
            segnale + "segnale, 5450" + segnale},
       4,
       "",
       0,
       "completion pass: fault 13 at 5450 m: no free cell for a code point through or after a "
       "slow-down"},
  };
  // A fresh folder per case keeps one case's binaries from showing up in the next case's file
  // checks.
  for (const caso& k : casi) {
    cartella_temporanea c;
    const std::string linea = testo_linea(k.t), treno = testo_treno(k.t);
    scrivi_tutto(c / "Prova_linea.txt", linea);
    scrivi_tutto(c / "Prova_7-.txt", treno);
    // Passing `true` for write-on-fault means each case's binaries are written despite its fault,
    // and no refusal line follows on err.
    const uscita u = compila(c.percorso(), false, "Prova", "7", true);
    // The expected prefix is the path of the text named by `testo`; the completion-pass cases get
    // none.
    std::string dove = k.testo == std::string("L")   ? (c / "Prova_linea.txt").string()
                       : k.testo == std::string("S") ? (c / "Prova_7-.txt").string()
                                                     : "";
    // Example: the case with riga 5 in "L" gets "<folder>/Prova_linea.txt:5". The case with riga 0
    // keeps the bare path.
    if (!dove.empty() && k.riga > 0) dove += ":" + std::to_string(k.riga);
    // Each case records exactly one fault, so err must hold exactly one line.
    const std::string atteso = (dove.empty() ? "" : dove + ": ") + k.resto + "\n";
    EXPECT_EQ(u.err, atteso);
    EXPECT_EQ(u.stato, k.stato) << atteso;
    // With --write-on-fault the binary files are written all the same, and
    // the texts survive.
    EXPECT_TRUE(std::filesystem::exists(c / "Prova_7.dat")) << atteso;
    EXPECT_EQ(leggi_tutto(c / "Prova_linea.txt"), linea) << atteso;
    EXPECT_EQ(leggi_tutto(c / "Prova_7-.txt"), treno) << atteso;
  }
}

// A build that records a fault writes no binary file, so the author's last
// good files stay; --write-on-fault writes them all the same.
TEST(CompilaTestiTest, AFaultKeepsTheLastGoodFilesUnlessWriteOnFaultIsGiven) {
  cartella_temporanea c;
  const testi_prova buoni{"", "", stazione_alfa};
  // The code point is placed, then the signal is refused.
  const testi_prova con_guasto{"", "",
                               stazione_alfa + "abbattimento codice, 2000, 270\r\n" +
                                   "segnale, 400, 2, 4, 1, 0, 0, 2, 2, 1, 0, 0\r\n"};
  // The small scenario's binaries in the order the compile reports them. This order builds
  // `scritti`, the expected out text of a run that writes.
  const std::vector<std::string> file = {"Prova_linea.dat", "Prova_7.sim", "Prova_7.dat"};
  std::string scritti;
  for (const std::string& f : file) scritti += "wrote " + (c / f).string() + "\n";
  // Joins the three files with '|' between them, so content moving from one file to another still
  // changes the result.
  const auto contenuti = [&] {
    std::string t;
    for (const std::string& f : file) t += leggi_tutto(c / f) + "|";
    return t;
  };

  scrivi_tutto(c / "Prova_linea.txt", testo_linea(buoni));
  scrivi_tutto(c / "Prova_7-.txt", testo_treno(buoni));
  // The clean texts compile without --write-on-fault; their files become the last good ones.
  const uscita prima = compila(c.percorso(), false, "Prova", "7");
  ASSERT_EQ(prima.stato, uscita_riuscita) << prima.err;
  EXPECT_EQ(prima.out, scritti);
  const std::string buoni_file = contenuti();

  scrivi_tutto(c / "Prova_7-.txt", testo_treno(con_guasto));
  const std::string guasto =
      (c / "Prova_7-.txt").string() +
      ":4: fault 16 at 400 m: signal on a cell that is already taken: cell 9 (450 to 499 m) holds "
      "the stop cell of station \"ALFA\" (record 1)\n";
  // Without the flag, nothing is written. The out stream is empty, the fault is followed by the
  // refusal line, and all three files keep the good run's bytes.
  const uscita senza = compila(c.percorso(), false, "Prova", "7");
  EXPECT_EQ(senza.stato, uscita_guasto_registrato);
  EXPECT_EQ(senza.out, "");
  EXPECT_EQ(senza.err, guasto + rifiuto_con_guasti);
  EXPECT_TRUE(contenuti() == buoni_file);

  // With the flag, the same fault is recorded and status is unchanged. All three files are written
  // and err lacks the refusal line. The files now differ from the good ones.
  const uscita con = compila(c.percorso(), false, "Prova", "7", true);
  EXPECT_EQ(con.stato, uscita_guasto_registrato);
  EXPECT_EQ(con.out, scritti);
  EXPECT_EQ(con.err, guasto);
  EXPECT_FALSE(contenuti() == buoni_file);
}

// The files are named as the command line gives the name; the files store it
// in Windows-1252.
TEST(CompilaTestiTest, ANameWithAnAccentedLetterNamesTheFilesAndIsStoredInTheCodePage) {
  cartella_temporanea c;
  const testi_prova t{"", "", stazione_alfa};
  // The UTF-8 name is used as given in the text and binary file names.
  const std::string nome = "Citt\xC3\xA0";  // UTF-8, as typed
  scrivi_tutto(c / (nome + "_linea.txt"), testo_linea(t));
  scrivi_tutto(c / (nome + "_7-.txt"), testo_treno(t));
  const uscita u = compila(c.percorso(), false, nome, "7");
  ASSERT_EQ(u.stato, uscita_riuscita) << u.err;
  const std::string sim = leggi_tutto(c / (nome + "_7.sim"));
  // The explicit length 7 is needed because the literal holds a zero byte, where the const char*
  // constructor would stop. The bytes sought are the name with the accented letter as its single
  // code-page byte, preceded by two bytes.
  EXPECT_NE(sim.find(std::string("\x05\x00"
                                 "Citt\xE0",
                                 7)),
            std::string::npos);
  // The name's UTF-8 bytes must not appear anywhere in the .sim.
  EXPECT_EQ(sim.find(nome), std::string::npos);
}

// Every fault of a run is printed, in the order it was recorded: a reader's,
// the reading it stopped in the other text, the completion pass's.
TEST(CompilaTestiTest, EveryRecordedFaultIsPrintedInOrder) {
  const std::string segnale = ", 2, 4, 1, 0, 0, 2, 2, 1, 0, 0\r\n";
  struct caso {
    const char* etichetta;
    testi_prova t;
    std::vector<std::string> righe;  // {L} and {S} stand for the texts' paths
  };
  const std::string oltre =
      "{L}:5: fault 15 at 16901 m: position beyond the end of the cell grid: the grid ends with "
      "cell 340 (17000 to 17049 m); positions up to 16900 m are accepted";
  // In the first case, {S}:2 is the signal at 2550 m, the first service entry. The second case
  // combines the fault 12 and fault 13 texts of the single-fault cases, reported in that order.
  const caso casi[] = {
      {"a line text fault and the service reading it stopped",
       {"", "pendenza, 500, 1\r\npendenza, 16901, 2\r\n", "segnale, 2550" + segnale},
       {oltre, "{S}:2: stopped at 2550 m by the fault recorded before it: " + oltre}},
      {"two faults of the completion pass",
       {"", "",
        "rallentamento, 950, 120, 500, 0, 0, 0\r\nsegnale, 600" + segnale + "segnale, 650" +
            segnale + "segnale, 700" + segnale + "rallentamento, 5000, 60, 1000, 0, 0, 0\r\n" +
            "segnale, 5350" + segnale + "segnale, 5400" + segnale + "segnale, 5450" + segnale},
       {"completion pass: fault 12 at 1000 m: no free cell in a window before a slow-down start",
        "completion pass: fault 13 at 5450 m: no free cell for a code point through or after a "
        "slow-down"}},
  };
  for (const caso& k : casi) {
    cartella_temporanea c;
    scrivi_tutto(c / "Prova_linea.txt", testo_linea(k.t));
    scrivi_tutto(c / "Prova_7-.txt", testo_treno(k.t));
    // No --write-on-fault here, so err ends with the refusal line added below.
    const uscita u = compila(c.percorso(), false, "Prova", "7");
    std::string atteso;
    // `r` is taken by value so its marks can be replaced in place. Every occurrence is replaced,
    // since the first case's second line holds {S} and {L} both.
    for (std::string r : k.righe) {
      for (const auto& [segno, nome] :
           {std::pair<std::string, std::string>{"{L}", "Prova_linea.txt"},
            {"{S}", "Prova_7-.txt"}}) {
        // `p` gets its value in the condition on each pass, so the loop ends once no mark is left.
        for (size_t p; (p = r.find(segno)) != std::string::npos;) {
          r.replace(p, segno.size(), (c / nome).string());
        }
      }
      atteso += r + "\n";
    }
    atteso += rifiuto_con_guasti;
    EXPECT_EQ(u.err, atteso) << k.etichetta;
    EXPECT_EQ(u.stato, uscita_guasto_registrato) << k.etichetta;
  }
}

namespace {

// `n` lines made by `riga` from 1 to n.
std::string righe(int n, std::string (*riga)(int)) {
  // The captureless lambdas passed below convert to this function pointer. Lines come out in
  // order, from i = 1 to n.
  std::string r;
  for (int i = 1; i <= n; ++i) r += riga(i);
  return r;
}

}  // namespace

// Faults that stop the build before the binary files, and faults of whole
// texts: each with its line, its message and its exit status.
TEST(CompilaTestiTest, FaultsThatStopTheBuildAreReportedWithTheirStatus) {
  // A route of 100000 m whose general part is already closed by [pendenze], so feature lines such
  // as name boards can follow directly before `fine`.
  const std::string lungo = "[generale]\r\nlunghezza percorso, 100000\r\n[pendenze]\r\n";
  const std::string fine = "[fine]\r\n                \r\n";
  // A service text with no entries, for cases whose fault lies in the line text.
  const std::string treno_vuoto = "[generale]\r\n[fine]\r\n";
  // A case text equal to this string is not written at all, so the compile finds no file of that
  // name.
  const std::string assente = "(none)";
  // The closing err line of every case whose route length was never read. These cases end with
  // status uscita_griglia_assente.
  const std::string senza_griglia =
      "scenario: no route length was read from {L}: the cell grid was never sized and no binary "
      "file was written\n";
  struct caso {
    const char* nome;
    std::string linea, treno;
    int stato;
    std::string err;  // {L} and {S} stand for the paths of the texts
  };
  // The limits are traced one past their ends: 1000001 m for a range of 0 to 1000000, and
  // 99999999999 for a number beyond 32 bits. The two cell 1 cases use position 0 and end with an
  // error box instead of a fault line.
  const caso casi[] = {
      {"no line text", assente, treno_vuoto, uscita_griglia_assente,
       "{L}: fault 101: the line description text is missing\n"
       "scenario: {L}: no line text of this name; the directory holds none under another name\n" +
           senza_griglia},
      {"no general part", "lunghezza percorso, 1000\r\n", treno_vuoto, uscita_griglia_assente,
       "{L}:1: fault 102: the line description text has no [generale] section\n" + senza_griglia},
      {"route too long", "[generale]\r\nlunghezza percorso, 1000001\r\n" + fine, treno_vuoto,
       uscita_griglia_assente,
       "{L}:2: fault 1: route length out of range (0 to 1000000 m)\n" + senza_griglia},
      {"number beyond 32 bits", "[generale]\r\nlunghezza percorso, 99999999999\r\n" + fine,
       treno_vuoto, uscita_griglia_assente,
       "{L}:2: fault 25: run-time failure while reading the source texts: number beyond 32 bits\n" +
           senza_griglia},
      {"no service text", lungo + fine, assente, uscita_guasto_registrato,
       "{S}: fault 25: run-time failure while reading the source texts: the service description "
       "text is missing\n"
       "scenario: {S}: no service text of this name; the directory holds none under another "
       "name\n"},
      {"79 stations", lungo + fine,
       "[generale]\r\n" +
           righe(79,
                 [](int i) {
                   return "stazione, " + std::to_string(1000 * i) +
                          ", 2, 200, 0, 0, 0, 1, 1, 0, 4, 0, 0, 0, 18, 0, 0, S" +
                          std::to_string(i) + "\r\n";
                 }) +
           "[fine]\r\n",
       uscita_guasto_registrato,
       "{S}:80: fault 10: too many stations for the table beside the name boards\n"},
      {"80 name boards",
       lungo +
           righe(80,
                 [](int i) {
                   return "cartello indicatore, " + std::to_string(1000 * i) + ", (B" +
                          std::to_string(i) + ")\r\n";
                 }) +
           fine,
       treno_vuoto, uscita_guasto_registrato,
       "{L}:83: fault 104 at 80000 m: more name boards than the table can hold beside a station "
       "(at most "
       "79)\n"},
      {"name board in cell 1", lungo + "cartello indicatore, 0, (A)\r\n" + fine, treno_vuoto,
       uscita_errore_box,
       "scenario: Errore n. 1250: integrity marker slot not empty (something stands in cell 1); "
       "no binary file was written\n"},
      {"boards in cell 1", lungo + "indicatori_vmax, 0, 0, 1, 0, 0, 0, 0, 0, 0\r\n" + fine,
       treno_vuoto, uscita_errore_box,
       "scenario: Errore n. 1251: integrity code slot not empty (something stands in cell 1); no "
       "binary file was written\n"},
  };
  for (const caso& k : casi) {
    cartella_temporanea c;
    if (k.linea != assente) scrivi_tutto(c / "Prova_linea.txt", k.linea);
    if (k.treno != assente) scrivi_tutto(c / "Prova_7-.txt", k.treno);
    // Write-on-fault is on, so a missing .sim shows a fault that stops the build itself.
    const uscita u = compila(c.percorso(), false, "Prova", "7", true);
    std::string atteso = k.err;
    // Each search restarts from the beginning, replacing every occurrence, as the "no line text"
    // case holds {L} twice.
    for (const auto& [segno, nome] :
         {std::pair<std::string, std::string>{"{L}", "Prova_linea.txt"}, {"{S}", "Prova_7-.txt"}}) {
      for (size_t p = atteso.find(segno); p != std::string::npos; p = atteso.find(segno)) {
        atteso.replace(p, segno.size(), (c / nome).string());
      }
    }
    EXPECT_EQ(u.err, atteso) << k.nome;
    EXPECT_EQ(u.stato, k.stato) << k.nome;
    // Only a recorded fault lets the write go ahead. A missing grid or an error box stops the
    // build before any binary.
    const bool scritti = k.stato == uscita_guasto_registrato;
    EXPECT_EQ(std::filesystem::exists(c / "Prova_7.sim"), scritti) << k.nome;
    // Whatever the fault, an existing text is never rewritten.
    if (k.linea != assente) {
      EXPECT_EQ(leggi_tutto(c / "Prova_linea.txt"), k.linea) << k.nome;
    }
    if (k.treno != assente) {
      EXPECT_EQ(leggi_tutto(c / "Prova_7-.txt"), k.treno) << k.nome;
    }
  }
}

// A text that exists but cannot be read (a directory in its place) ends the
// compile with the text named and status 1 before any binary file is
// written: the older ones stay as they were.
TEST(CompilaTestiTest, ATextThatCannotBeReadStopsTheBuildBeforeAnyBinaryFile) {
  // Each text in turn is made unreadable, while the other stays as exported.
  for (const char* testo : {"Alvena_Brisco2_linea.txt", "Alvena_Brisco2_57291-.txt"}) {
    cartella_temporanea c;
    ASSERT_EQ(esporta(c.percorso()).stato, uscita_riuscita);
    // The exported file is removed and a directory takes its name, so the text exists as a name
    // but cannot be read as a file.
    std::filesystem::remove(c / testo);
    std::filesystem::create_directory(c / testo);
    // Each binary gets content of its own, so a file swapped or rewritten in place would also
    // show.
    for (const char* b : binari) scrivi_tutto(c / b, std::string("old ") + b);
    const uscita u = compila(c.percorso());
    EXPECT_EQ(u.stato, uscita_file_non_scritto) << testo;
    EXPECT_EQ(u.out, "") << testo;
    // The err stream names the unreadable path and nothing goes to out.
    EXPECT_EQ(u.err, "scenario: " + (c / testo).string() + ": is a directory\n") << testo;
    for (const char* b : binari) EXPECT_EQ(leggi_tutto(c / b), std::string("old ") + b) << testo;
  }
}
