/*
 * Exercises leggi_treno, which reads a train text of CR LF lines from a fonte_in_memoria into a
 * modello: general values go into tabella records, and signals, stations, speeds, adhesions,
 * slow-downs and code points go into the cell grid. Each test builds a prova, whose grid is sized
 * for a route before the text is read. It then checks cells, records, the fault code and position,
 * and whether the train text was removed from the source. Two kinds of failure appear: run-time
 * failures that throw guasto_esecuzione, and placement faults that set codice_errore and stop the
 * reading. The expected indices show positions mapping to cells of 50 m.
 */
#include "compiler/lettore_treno.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "compiler/guasto_esecuzione.h"
#include "support/guasti.h"

namespace {

// A text of the given lines, each ended by CR LF.
std::string righe(std::initializer_list<std::string_view> linee) {
  // Every line, the last included, gets CR LF, so a text built here never ends inside a field;
  // tests that need an unterminated text pass a raw string instead.
  std::string t;
  for (std::string_view l : linee) {
    t += l;
    t += "\r\n";
  }
  return t;
}

// Fixture holding one model and one in-memory source per case, so no state carries from one case
// to the next.
struct prova {
  modello m;
  fonte_in_memoria fonte;

  // A grid for a route of `lunghezza` metres, as the line half leaves it.
  explicit prova(int32_t lunghezza = 10000) { dimensiona(m, lunghezza); }

  // The line text is stored beside the train text so tests can check that it survives while the
  // train text is deleted. Lowering the next-board index below voce_primo_cartello leaves room for
  // fewer stations, as StationLimitFollowsTheNameBoards shows.
  void leggi(const std::string& testo, int32_t prossima_voce_cartello = voce_primo_cartello) {
    fonte.metti(testo_sorgente::treno, testo);
    fonte.metti(testo_sorgente::linea, "resta");
    leggi_treno(m, fonte, prossima_voce_cartello);
  }
  // True once leggi_treno has removed the train text, which the tests expect both on success and
  // after every failure they check.
  bool treno_eliminato() const { return !fonte.presente(testo_sorgente::treno); }
};

// A signal at 2550 m lands on cell 2550 / 50 + 1 = 52, the cell most tests inspect to learn
// whether the reading got past a given line.
constexpr std::string_view segnale_2550 = "segnale,  2550, 2, 4, 1, 0, 0,     0, 2, 2, 1, 50";
// A kind 8 stop at 0 m whose area runs from -500 to 500, putting its stop cell at 500 / 50 - 1 =
// 9; the time 17,50,0 becomes 17*3600 + 50*60 = 64200 seconds.
constexpr std::string_view prima_stazione =
    "stazione,       0,  8,  500,  1, 0, 0,  4,1,0,  2,1,1,    1,  17,50, 0, ROMA TERMINI";

}  // namespace

// Record 84 takes the car count and the braked-mass percentage, and record 86 takes the sand value
// and the three clock fields. The adhesion line is read once before [aderenze] and again after it.
TEST(LettoreTrenoTest, GeneralValuesGoIntoTheirRecords) {
  prova p;
  p.leggi(righe({"[generale]", "numero vetture,    9", "percentuale massa frenata,    130",
                 "sabbia,    300", "orologio,    17              48            30 ",
                 "aderenza,       0, 80", "[aderenze] ", "aderenza,       0,    90", "[fine]"}));
  EXPECT_EQ(p.m.codice_errore, 0);
  EXPECT_EQ(p.m.tabella[84].posizione, 9);
  EXPECT_EQ(p.m.tabella[84].inizio, 130);
  EXPECT_EQ(p.m.tabella[86].d2_a, 300);
  EXPECT_EQ(p.m.tabella[86].d1_b, 17);
  EXPECT_EQ(p.m.tabella[86].d2_b, 48);
  EXPECT_EQ(p.m.tabella[86].d3_b, 30);
  EXPECT_EQ(p.m.tabella[84].fine, 0);
  // The later adhesion line at the same position wins.
  EXPECT_EQ(p.m.celle[0].aderenza, 90);
  // On this 10000 m grid the adhesion fill reaches cell 337 and stops, so cell 338 keeps its zero.
  EXPECT_EQ(p.m.celle[337].aderenza, 90);
  EXPECT_EQ(p.m.celle[338].aderenza, 0);
  EXPECT_TRUE(p.treno_eliminato());
  EXPECT_TRUE(p.fonte.presente(testo_sorgente::linea));
  EXPECT_EQ(p.m.riga_letta, "[fine]");  // read, not interpreted
}

// Speeds are stored divided by five: 30 becomes 6 and 95 becomes 19. The line at 650 m takes over
// from cell 650 / 50 = 13, and the empty line before [fine] does not disturb the reading.
TEST(LettoreTrenoTest, SpeedLinesStepAlongTheGrid) {
  prova p;
  p.leggi(righe({"[generale]", "[vel_limite]", "velocita' limite ,     0    ,   30",
                 "velocita' limite ,   650    ,   95", "", "[fine]"}));
  EXPECT_EQ(p.m.codice_errore, 0);
  for (int i = 0; i <= 12; ++i) EXPECT_EQ(p.m.celle[i].velocita, 6) << i;
  for (int i = 13; i <= 337; ++i) EXPECT_EQ(p.m.celle[i].velocita, 19) << i;
  EXPECT_EQ(p.m.celle[338].velocita, 0);
}

// Headers and keywords match in any case and with other words around them, so "UN SEGNALE" is read
// as a signal.
TEST(LettoreTrenoTest, KeywordsIgnoreCaseAndStandAnywhereInTheField) {
  prova p;
  p.leggi(righe({"[GENERALE] dati", "[segnali]", "UN SEGNALE,  2550, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0",
                 "[stazioni]", "[aderenze]", "[rallentamenti]", "[fine]"}));
  EXPECT_EQ(p.m.codice_errore, 0);
  EXPECT_EQ(p.m.celle[52].tipo, tipo_segnale);
  EXPECT_EQ(p.m.celle[52].valore_1, 42);
}

// A field holding both velocita and aderenza feeds both handlers in turn: the speed handler takes
// 0, 30 and the adhesion handler takes 0, 80. The later lines at 100 m start at cell 100 / 50 = 2.
TEST(LettoreTrenoTest, AFieldMatchingSeveralKeywordsRunsEachHandler) {
  prova p;
  p.leggi(righe({"[generale]", "velocita aderenza,  0, 30,  0, 80", "velocita, 100, 50",
                 "aderenza, 100, 60", "[fine]"}));
  EXPECT_EQ(p.m.codice_errore, 0);
  EXPECT_EQ(p.m.celle[0].velocita, 6);
  EXPECT_EQ(p.m.celle[0].aderenza, 80);
  EXPECT_EQ(p.m.celle[2].velocita, 10);
  EXPECT_EQ(p.m.celle[2].aderenza, 60);
}

TEST(LettoreTrenoTest, UpToTwoCommentFieldsArePassedOver) {
  // Each text ends with a signal line whose keyword stands in a comment
  // field: only the third comment in a row is examined for keywords.
  const struct {
    std::string testo;
    bool segnale;
  } casi[] = {
      {righe({"[generale]", "- avviso Settebagni", std::string(segnale_2550), "[fine]"}), true},
      {righe({"[generale]", "- uno", "- due", std::string(segnale_2550), "[fine]"}), true},
      {righe(
           {"[generale]", "- uno", "- due segnale,  2550, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0", "[fine]"}),
       false},
      {righe({"[generale]", "- uno", "- due", "- tre segnale,  2550, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0",
              "[fine]"}),
       true},
  };
  for (const auto& c : casi) {
    prova p;
    p.leggi(c.testo);
    EXPECT_EQ(p.m.codice_errore, 0) << c.testo;
    EXPECT_EQ(p.m.celle[52].tipo, c.segnale ? tipo_segnale : tipo_vuoto) << c.testo;
  }
}

TEST(LettoreTrenoTest, TheLastFieldIsNotInterpreted) {
  prova p;
  // Ends right after a data line's last value: the line is applied.
  p.leggi("[generale]\r\nsegnale,  2550, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0");
  EXPECT_EQ(p.m.celle[52].tipo, tipo_segnale);
  EXPECT_TRUE(p.treno_eliminato());

  // A keyword that is the very last field reads nothing and fails nothing.
  prova q;
  // The trailing keyword has no value after it, so the car count read from the line before stays
  // at 9.
  q.leggi(righe({"[generale]", "numero vetture, 9", "numero vetture"}));
  EXPECT_EQ(q.m.codice_errore, 0);
  EXPECT_EQ(q.m.tabella[84].posizione, 9);
}

// Until the first general header, whose case does not matter, every field is skipped: no car
// count, no station record and no signal, while fields after the header are read.
TEST(LettoreTrenoTest, FieldsBeforeTheGeneralSectionAreIgnored) {
  prova p;
  p.leggi(righe({"numero vetture, 9", std::string(prima_stazione), std::string(segnale_2550),
                 "[Generale]", "sabbia, 3", "[fine]"}));
  EXPECT_EQ(p.m.codice_errore, 0);
  EXPECT_EQ(p.m.tabella[84].posizione, 0);
  EXPECT_EQ(p.m.tabella[1].nome, "");
  EXPECT_EQ(p.m.celle[52].tipo, tipo_vuoto);
  EXPECT_EQ(p.m.tabella[86].d2_a, 3);
}

// Without a general header nothing from the text is placed, not even the speed fill. The closing
// steps still run: with the preset end of 125 m on voce_progressiva_due they end with code 2, and
// the text is deleted.
TEST(LettoreTrenoTest, WithoutTheGeneralSectionOnlyTheClosingStepsRun) {
  prova p;
  p.m.tabella[voce_progressiva_due].fine = 125;
  p.leggi(righe({std::string(prima_stazione), "velocita, 0, 100", "[fine]"}));
  EXPECT_EQ(p.m.tabella[1].posizione, 0);
  EXPECT_EQ(p.m.tabella[1].nome, "");
  EXPECT_EQ(p.m.celle[9].tipo, tipo_vuoto);
  EXPECT_EQ(p.m.celle[0].velocita, 0);
  EXPECT_EQ(p.m.codice_errore, 2);
  EXPECT_TRUE(p.treno_eliminato());
}

// Both a source with no train text and an empty train text throw. The empty text is still deleted.
TEST(LettoreTrenoTest, MissingOrEmptyTextIsARunTimeFailure) {
  prova p;
  EXPECT_THROW(leggi_treno(p.m, p.fonte, voce_primo_cartello), guasto_esecuzione);
  prova q;
  EXPECT_THROW(q.leggi(""), guasto_esecuzione);
  EXPECT_TRUE(q.treno_eliminato());
}

// Each case throws after the 2550 m signal has been placed: the text is deleted, but cell 52 keeps
// the signal, so nothing already placed is rolled back.
TEST(LettoreTrenoTest, RunTimeFailuresDeleteTheTextAndKeepWhatWasPlaced) {
  const struct {
    std::string testo;
    const char* perche;
  } casi[] = {
      {righe({"[generale]", std::string(segnale_2550), "segnale,  3550, 2, 4"}), "text ends"},
      {righe({"[generale]", std::string(segnale_2550), "sabbia, 40000", "[fine]"}), "Integer"},
      {righe({"[generale]", std::string(segnale_2550), "orologio, 17, -32769, 0", "[fine]"}),
       "Integer"},
      {righe({"[generale]", std::string(segnale_2550),
              "stazione, 0, 8, 500, 256, 0, 0, 4,1,0, 2,1,1, 1, 17,50,0, ROMA", "[fine]"}),
       "Byte"},
      {righe({"[generale]", std::string(segnale_2550), "velocita, 0, 1300", "velocita, 100, 30",
              "[fine]"}),
       "speed"},
      {righe({"[generale]", std::string(segnale_2550), "velocita, 0, 1300", "[fine]"}),
       "speed at the final fill"},
      {righe({"[generale]", std::string(segnale_2550),
              "stazione, 0, 8, 500, 1, 0, 0, 4,1,0, 2,1,1, 1, 600000,0,0, ROMA", "[fine]"}),
       "time beyond a Long"},
  };
  // 40000 and -32769 lie outside the signed 16-bit range, 256 lies outside a byte, and 600000
  // hours in seconds exceeds 32 bits. A speed of 1300 fails whether another speed line follows or
  // not.
  for (const auto& c : casi) {
    prova p;
    EXPECT_THROW(p.leggi(c.testo), guasto_esecuzione) << c.perche;
    EXPECT_TRUE(p.treno_eliminato()) << c.perche;
    EXPECT_EQ(p.m.celle[52].tipo, tipo_segnale) << c.perche;
  }
}

// The text stops inside a station line at the value 70000. Values read before it are already in
// record 1, the failing field and those after it stay zero, and the area bounds are never
// computed, so inizio stays 0.
TEST(LettoreTrenoTest, StationFieldsReachTheRecordOneByOne) {
  prova p;
  EXPECT_THROW(p.leggi(righe({"[generale]", "stazione, 500, 12, 600, 1, 1, 1, 4, 70000"})),
               guasto_esecuzione);
  const voce& v = p.m.tabella[1];
  EXPECT_EQ(v.posizione, 500);
  EXPECT_EQ(v.tipo, 12);
  EXPECT_EQ(v.tps, 1);
  EXPECT_EQ(v.mar, 1);
  EXPECT_EQ(v.d2_a, 4);
  EXPECT_EQ(v.d3_a, 0);
  EXPECT_EQ(v.inizio, 0);
}

// Record 1 takes the first station and record 0 stays empty. The stop cell 9 holds the record
// index 1, and the four cells below it carry the markers 81 to 84.
TEST(LettoreTrenoTest, TheFirstStationOfTheCarriedText) {
  prova p;
  p.leggi(righe({"[generale]", "[stazioni]",
                 "-           pos. tipo lung. t  t  m    d d r   d d d   a   o  o  o   nome",
                 "-                           p  a  a    2 3 a   1 2 3   c   r  r  r",
                 "-                           s  b  r        p               o  m  s",
                 std::string(prima_stazione), "[fine]"}));
  EXPECT_EQ(p.m.codice_errore, 0);
  const voce& v = p.m.tabella[1];
  EXPECT_EQ(v.tipo, 8);
  EXPECT_EQ(v.posizione, 0);
  EXPECT_EQ(v.inizio, -500);
  EXPECT_EQ(v.fine, 500);
  EXPECT_EQ(v.tps, 1);
  EXPECT_EQ(v.tab, 0);
  EXPECT_EQ(v.mar, 0);
  EXPECT_EQ(v.d2_a, 4);
  EXPECT_EQ(v.d3_a, 1);
  EXPECT_EQ(v.rap, 0);
  EXPECT_EQ(v.d1_b, 2);
  EXPECT_EQ(v.d2_b, 1);
  EXPECT_EQ(v.d3_b, 1);
  EXPECT_EQ(v.ac, 1);
  EXPECT_EQ(v.orario, 64200);
  EXPECT_EQ(v.nome, "ROMA TERMINI");
  EXPECT_EQ(p.m.celle[9].tipo, tipo_fermata);
  EXPECT_EQ(p.m.celle[9].valore_1, 1);
  EXPECT_EQ(p.m.celle[8].marca, 81);
  EXPECT_EQ(p.m.celle[7].marca, 82);
  EXPECT_EQ(p.m.celle[6].marca, 83);
  EXPECT_EQ(p.m.celle[5].marca, 84);
  EXPECT_EQ(p.m.tabella[0].posizione, 0);
  EXPECT_EQ(p.m.tabella[0].nome, "");
}

// A 110000 m route makes room for the last station. The expected bounds show each kind shaping its
// area its own way: kind 2 of 800 m at 4500 spans 4100 to 4950, kind 26 of 500 m spans ±250, and
// kind 7 of 600 m spans ±600.
TEST(LettoreTrenoTest, StationAreasByKind) {
  prova p(110000);
  p.leggi(
      righe({"[generale]", std::string(prima_stazione),
             "stazione,   4500,  2, 800,  0, 1, 1,   1,1,0,  4,0,0,  0,  0, 0, 0, ROMA TIBURTINA",
             "stazione,  16550, 26,  500,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, 0, 0, SETTEBAGNI",
             "stazione,  30000,  5,  400,  0, 1, 1,  0,0,0,  0,0,0,    0,   0, 0, 0, CINQUE",
             "stazione,  40000,  7,  600,  0, 1, 1,  0,0,0,  0,0,0,    0,   0, 0, 0, SETTE",
             "stazione,  106050, 12,  500,  1, 1, 0,  4,1,1,  2,1,1,   60,  18,31, 0, ORVIETO",
             "[fine]"}));
  EXPECT_EQ(p.m.codice_errore, 0);
  const struct {
    int r;
    int32_t inizio, fine;
    uint8_t tab, mar;
    int cella_fermata;  // -1: none
  } casi[] = {{2, 4100, 4950, 1, 1, 98},
              {3, 16300, 16800, 0, 0, -1},
              {4, 29600, 30150, 0, 0, 602},
              {5, 39400, 40600, 1, 0, 811},
              {6, 105800, 106300, 0, 0, 2125}};
  for (const auto& c : casi) {
    const voce& v = p.m.tabella[c.r];
    EXPECT_EQ(v.inizio, c.inizio) << c.r;
    EXPECT_EQ(v.fine, c.fine) << c.r;
    EXPECT_EQ(v.tab, c.tab) << c.r;
    EXPECT_EQ(v.mar, c.mar) << c.r;
    // The stop cell is the area end over 50, minus one; for example 4950 / 50 - 1 = 98.
    const int32_t ultima = c.fine / 50 - 1;
    if (c.cella_fermata < 0) {
      EXPECT_EQ(p.m.celle[ultima].tipo, tipo_vuoto) << c.r;
      EXPECT_EQ(p.m.celle[ultima - 1].marca, 0) << c.r;
    } else {
      EXPECT_EQ(ultima, c.cella_fermata);
      EXPECT_EQ(p.m.celle[ultima].tipo, tipo_fermata) << c.r;
      EXPECT_EQ(p.m.celle[ultima].valore_1, c.r) << c.r;
    }
  }
  EXPECT_EQ(p.m.celle[601].marca, 0);  // kind 5: no markers
  // Kind 7's stop cell is 811, and the cell just below it carries marker 81.
  EXPECT_EQ(p.m.celle[810].marca, 81);
  // ORVIETO's 18,31,0 give 18*3600 + 31*60 = 66660 seconds; record 7 stays empty because only six
  // stations were given.
  EXPECT_EQ(p.m.tabella[6].orario, 66660);
  EXPECT_EQ(p.m.tabella[7].nome, "");
}

// A kind 2 first station of 800 m at 1000 m gets the same offsets as ROMA TIBURTINA above (-400
// and +450), which keeps its tab and mar. Here both tab and mar are cleared.
TEST(LettoreTrenoTest, FirstStationAreaIsLengthenedBeforeItsMarIsCleared) {
  prova p;
  p.leggi(righe(
      {"[generale]", "stazione, 1000, 2, 800, 0, 1, 1, 0,0,0, 0,0,0, 0, 0,0,0, A", "[fine]"}));
  EXPECT_EQ(p.m.tabella[1].inizio, 600);
  EXPECT_EQ(p.m.tabella[1].fine, 1450);
  EXPECT_EQ(p.m.tabella[1].mar, 0);
  EXPECT_EQ(p.m.tabella[1].tab, 0);
}

TEST(LettoreTrenoTest, StationFaultsStopTheReadingAtOnce) {
  const std::string a = "stazione, 1000, 2, 600, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, A";
  const struct {
    std::string riga;
    int32_t codice;
    int32_t posizione;  // the one left in the model
  } casi[] = {
      {"stazione, 4520, 2, 600, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, B", 8, 4520},
      {"stazione, 4500, 2, 450, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, B", 9, 4500},
      // Areas 1000..1300 apart by 300 m: refused; 350 m: accepted below.
      {"stazione, 1900, 2, 600, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, B", 22, 1900},
      {"stazione, 50, 2, 100, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, B", 24, 777},
  };
  for (const auto& c : casi) {
    prova p;
    // A sentinel value: code 24 leaves it in place, so that fault records no position of its own.
    p.m.posizione_errore = 777;
    p.leggi(righe({"[generale]", "velocita, 0, 100", a, c.riga, std::string(segnale_2550),
                   "velocita, 5000, 50", "[fine]"}));
    EXPECT_EQ(p.m.codice_errore, c.codice) << c.riga;
    EXPECT_EQ(p.m.posizione_errore, c.posizione) << c.riga;
    EXPECT_EQ(origine_ultimo(p.m), origine_errore::treno) << c.riga;
    EXPECT_EQ(riga_ultimo(p.m), 4) << c.riga;
    EXPECT_TRUE(p.treno_eliminato()) << c.riga;
    // Nothing after the line is read, and the steps are not completed.
    EXPECT_EQ(p.m.celle[52].tipo, tipo_vuoto) << c.riga;
    EXPECT_EQ(p.m.celle[0].velocita, 0) << c.riga;
  }
  // Control case: the same first station with B moved to 1950 m, which no longer faults.
  prova p;
  p.leggi(righe(
      {"[generale]", a, "stazione, 1950, 2, 600, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, B", "[fine]"}));
  EXPECT_EQ(p.m.codice_errore, 0);
  EXPECT_EQ(p.m.tabella[2].nome, "B");
}

TEST(LettoreTrenoTest, StationLimitFollowsTheNameBoards) {
  // Kind 25 marks no cell; stations 1000 m apart leave 600 m between areas.
  const auto stazioni = [](int n) {
    std::string t = "[generale]\r\n";
    for (int k = 1; k <= n; ++k) {
      t += "stazione, " + std::to_string(1000 * k) +
           ", 25, 400, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, S" + std::to_string(k) + "\r\n";
    }
    return t + std::string(segnale_2550) + "\r\n[fine]\r\n";
  };
  const struct {
    int cartelli;
    int stazioni;
    int32_t codice;
  } casi[] = {{0, 78, 0}, {0, 79, 10}, {3, 75, 0}, {3, 76, 10}, {79, 1, 10}};
  // The number of stations allowed falls by one for each board already placed: 78 with none, 75
  // with three, and none with 79. The station that goes over the limit still fills its record, the
  // fault keeps no position, and the signal after it is not placed.
  for (const auto& c : casi) {
    prova p(80000);
    p.m.posizione_errore = 777;
    // A lower next-board index stands for that many boards already in the table.
    p.leggi(stazioni(c.stazioni), voce_primo_cartello - c.cartelli);
    EXPECT_EQ(p.m.codice_errore, c.codice) << c.cartelli << " " << c.stazioni;
    EXPECT_EQ(p.m.posizione_errore, 777);
    EXPECT_EQ(p.m.tabella[c.stazioni].nome, "S" + std::to_string(c.stazioni));
    EXPECT_EQ(p.m.celle[52].tipo, c.codice == 0 ? tipo_segnale : tipo_vuoto);
  }
}

TEST(LettoreTrenoTest, PositionBeyondTheGridLeavesTheLoop) {
  // Grid 0 to 340: a line position is accepted up to 16900, a station up to
  // 16200.
  const struct {
    std::string riga;
    int32_t posizione;
  } casi[] = {
      {"segnale, 16901, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0", 16901},
      {"velocita, 16950, 50", 16950},
      {"aderenza, 16950, 50", 16950},
      {"rallentamento, 16950, 60, 100, 0, 0, 0", 16950},
      {"abbattimento codice, 16950, 270", 16950},
      {"stazione, 16250, 25, 400, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, X", 16250},
  };
  for (const auto& c : casi) {
    prova p;
    p.leggi(righe({"[generale]", "velocita, 0, 100", "aderenza, 0, 7",
                   "segnale, 16900, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0",
                   "stazione, 16200, 25, 400, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, Y", c.riga,
                   std::string(segnale_2550), "[fine]"}));
    EXPECT_EQ(p.m.codice_errore, 15) << c.riga;
    EXPECT_EQ(p.m.posizione_errore, c.posizione) << c.riga;
    EXPECT_EQ(riga_ultimo(p.m), 6) << c.riga;
    // The accepted signal at 16900 m sits on cell 16900 / 50 + 1 = 339.
    EXPECT_EQ(p.m.celle[339].tipo, tipo_segnale) << c.riga;
    EXPECT_EQ(p.m.tabella[1].nome, "Y") << c.riga;
    EXPECT_EQ(p.m.celle[52].tipo, tipo_vuoto) << c.riga;
    // The steps are completed all the same.
    EXPECT_EQ(p.m.celle[337].velocita, 20) << c.riga;
    EXPECT_EQ(p.m.celle[337].aderenza, 7) << c.riga;
    EXPECT_TRUE(p.treno_eliminato()) << c.riga;
  }
}

// With a preset start of 1025 on voce_progressiva_uno, the out-of-bound signal at 17000 m yields
// code 2 attributed to the line text instead of code 15.
TEST(LettoreTrenoTest, ProgressiveCheckReplacesTheBoundFault) {
  prova p;
  p.m.tabella[voce_progressiva_uno].inizio = 1025;
  p.leggi(righe({"[generale]", "segnale, 17000, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0", "[fine]"}));
  EXPECT_EQ(p.m.codice_errore, 2);
  EXPECT_EQ(p.m.posizione_errore, 17000);
  EXPECT_EQ(origine_ultimo(p.m), origine_errore::linea);
}

TEST(LettoreTrenoTest, PlacementFaultsRecordTheLinePosition) {
  const struct {
    std::string riga;
    int32_t codice;
    int32_t posizione;
  } casi[] = {
      {"segnale, 2550, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0", 16, 2550},
      {"rallentamento, 3750, 60, 100, 0, 1, 0", 17, 3750},  // warning board on cell 52
      {"rallentamento, 2550, 60, 100, 0, 0, 0", 18, 2550},
      {"rallentamento, 2000, 60, 550, 0, 0, 0", 19, 2000},
      {"rallentamento, 3850, 60, 100, 0, 1, 0", 20, 3850},  // pre-warning on cell 52
      {"abbattimento codice, 2600, 270", 7, 2600},
      {"rallentamento, 10000, 60, 7000, 0, 0, 0", 19, 10000},  // end past the grid
  };
  for (const auto& c : casi) {
    prova p;
    p.leggi(righe({"[generale]", "velocita, 0, 100", std::string(segnale_2550), c.riga,
                   "segnale, 5050, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0", "[fine]"}));
    EXPECT_EQ(p.m.codice_errore, c.codice) << c.riga;
    EXPECT_EQ(p.m.posizione_errore, c.posizione) << c.riga;
    EXPECT_EQ(origine_ultimo(p.m), origine_errore::treno) << c.riga;
    EXPECT_EQ(riga_ultimo(p.m), 4) << c.riga;
    EXPECT_EQ(p.m.celle[102].tipo, tipo_vuoto) << c.riga;
    EXPECT_EQ(p.m.celle[0].velocita, 0) << c.riga;
    EXPECT_TRUE(p.treno_eliminato()) << c.riga;
  }
}

// A 1000 m slow-down at 10000 m starts on cell 10000 / 50 + 1 = 201 and ends on cell 11000 / 50 +
// 1 = 221, with its warning board on 177. Code points land on position / 50 without the +1: 5300
// goes on 106 and 5400 on 108, and a zero value gives a null code.
TEST(LettoreTrenoTest, CodePointsAndSlowDownsOfTheText) {
  prova p;
  p.leggi(righe({"[generale]", "[rallentamenti]", "rallentamento, 10000, 60, 1000, 3, 1, 0",
                 "[codici]", "abbattimento codice, 5300, 270", "abbattimento, 5400, 0", "[fine]"}));
  EXPECT_EQ(p.m.codice_errore, 0);
  EXPECT_EQ(p.m.celle[201].tipo, tipo_inizio_rallentamento);
  EXPECT_EQ(p.m.celle[221].tipo, tipo_fine_rallentamento);
  EXPECT_EQ(p.m.celle[177].tipo, tipo_avviso_rallentamento);
  EXPECT_EQ(p.m.celle[173].valore_1, 4);
  EXPECT_EQ(p.m.celle[106].tipo, tipo_codice);
  EXPECT_EQ(p.m.celle[106].valore_1, 270);
  EXPECT_EQ(p.m.celle[108].tipo, tipo_codice_nullo);
}

// A code 15 left by the line half lets the reading go on only until the first signal. The code
// point and the 2550 m signal are placed and the position becomes 2550, while the next signal and
// the speed fill are skipped.
TEST(LettoreTrenoTest, AFaultLeftByTheLineHalfStopsAtTheFirstSignal) {
  prova p;
  p.m.codice_errore = 15;
  p.m.posizione_errore = 300000;
  p.leggi(
      righe({"[generale]", "velocita, 0, 100", "abbattimento, 5300, 270", std::string(segnale_2550),
             "segnale, 5050, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0", "[fine]"}));
  EXPECT_EQ(p.m.codice_errore, 15);
  EXPECT_EQ(p.m.posizione_errore, 2550);
  EXPECT_EQ(p.m.celle[106].tipo, tipo_codice);
  EXPECT_EQ(p.m.celle[52].tipo, tipo_segnale);
  EXPECT_EQ(p.m.celle[102].tipo, tipo_vuoto);
  EXPECT_EQ(p.m.celle[0].velocita, 0);
}

// Kind 8 of 1200 m at 16200 m ends at 17400, whose stop cell 17400 / 50 - 1 = 347 lies past the
// grid. The result is code 15 with no markers written, yet the fills still run.
TEST(LettoreTrenoTest, StationWhoseStopCellFallsPastTheGrid) {
  // Within the position bound, but its area ends at 17400: past cell 340.
  prova p;
  p.leggi(righe({"[generale]", "velocita, 0, 100",
                 "stazione, 16200, 8, 1200, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, LONTANA",
                 std::string(segnale_2550), "[fine]"}));
  EXPECT_EQ(p.m.codice_errore, 15);
  EXPECT_EQ(p.m.posizione_errore, 16200);
  EXPECT_EQ(p.m.tabella[1].fine, 17400);
  EXPECT_EQ(p.m.celle[52].tipo, tipo_vuoto);
  EXPECT_EQ(p.m.celle[337].velocita, 20);
  for (int i = 320; i <= 340; ++i) EXPECT_EQ(p.m.celle[i].marca, 0) << i;
}

// A signal at 100 m goes on cell 100 / 50 + 1 = 3. Cell 1 gets marker 61 and cell 0 gets none.
TEST(LettoreTrenoTest, SignalMarkersBeforeTheFirstCellAreLeftOut) {
  prova p;
  p.leggi(righe({"[generale]", "segnale, 100, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0", "[fine]"}));
  EXPECT_EQ(p.m.codice_errore, 0);
  EXPECT_EQ(p.m.celle[3].tipo, tipo_segnale);
  EXPECT_EQ(p.m.celle[1].marca, 61);
  EXPECT_EQ(p.m.celle[0].marca, 0);
}

// ultimo_guasto describes the obstacle: a bound for fine_griglia, a cell index for fuori_griglia
// and cella_occupata, and the two neighbouring records for area_vicina.
TEST(LettoreTrenoTest, EachFaultValueSaysWhatStoodInTheWay) {
  // Grid 0 to 340.
  const std::string a = "stazione, 1000, 2, 600, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, A";
  const struct {
    std::string riga;
    intralcio::genere tipo;
    int64_t indice;  // cella_occupata, fuori_griglia
    int32_t limite;  // fine_griglia
  } casi[] = {
      {"segnale, 16901, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0", intralcio::genere::fine_griglia, 0, 16900},
      {"stazione, 16250, 25, 400, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, X",
       intralcio::genere::fine_griglia, 0, 16200},
      {"stazione, 16200, 8, 1200, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, X",
       intralcio::genere::fuori_griglia, 347, 0},
      {"segnale, 1200, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0", intralcio::genere::cella_occupata, 25, 0},
      {"rallentamento, 3000, 60, 500, 0, 1, 0", intralcio::genere::cella_occupata, 35, 0},
      {"stazione, 1900, 2, 600, 0, 0, 0, 0,0,0, 0,0,0, 0, 0,0,0, B", intralcio::genere::area_vicina,
       0, 0},
  };
  // Station A ends at 1300, so its stop cell is 1300 / 50 - 1 = 25, exactly where a signal at 1200
  // m (1200 / 50 + 1) would go. The signal at 1700 m holds cell 35, which the slow-down at 3000 m
  // also needs.
  for (const auto& c : casi) {
    prova p;
    p.leggi(
        righe({"[generale]", a, "segnale, 1700, 2, 4, 1, 0, 0, 0, 2, 2, 1, 0", c.riga, "[fine]"}));
    const guasto* g = ultimo_guasto(p.m);
    ASSERT_NE(g, nullptr) << c.riga;
    EXPECT_EQ(g->riga, 4) << c.riga;
    EXPECT_EQ(g->ostacolo.tipo, c.tipo) << c.riga;
    EXPECT_EQ(g->ostacolo.indice, c.indice) << c.riga;
    EXPECT_EQ(g->ostacolo.limite, c.limite) << c.riga;
    if (c.tipo == intralcio::genere::cella_occupata) {
      // Cell 25 is taken by A's stop, and cell 35 by the 1700 m signal.
      EXPECT_EQ(g->ostacolo.contenuto.tipo, c.indice == 25 ? tipo_fermata : tipo_segnale);
    }
    if (c.tipo == intralcio::genere::area_vicina) {
      EXPECT_EQ(g->ostacolo.voce, 2);
      EXPECT_EQ(g->ostacolo.inizio, 1600);
      EXPECT_EQ(g->ostacolo.nome_voce, "B");
      // B's area starts at 1600, only 300 m past A's end at 1300, and that is refused.
      EXPECT_EQ(g->ostacolo.fine_precedente, 1300);
      EXPECT_EQ(g->ostacolo.nome_precedente, "A");
    }
  }
}
