#include "sources/dati_treno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "compiler/fonte_testi.h"
#include "compiler/memorizza_dati.h"
#include "driver/avvio.h"
#include "model/arrotonda.h"
#include "model/modello.h"
#include "sources/dati_linea.h"
#include "support/guasti.h"
#include "support/numeri_riga.h"
#include "support/righe_testo.h"

namespace {

// One expected line: its index among the split lines and its exact text.
struct riga_attesa {
  size_t indice;
  const char* testo;
};

// The signal block runs from the first line after the three "- " heading lines under "[segnali]"
// to the line just before "[codici]".
constexpr size_t prima_riga_segnali = 55;
constexpr size_t ultima_riga_segnali = 168;

// The ten values after the position of a signal row.
using valori_segnale = std::array<int32_t, 10>;

// A parsed signal row: its line index, its position (the first number) and the ten values after
// it.
struct segnale_letto {
  size_t indice;
  int32_t posizione;
  valori_segnale valori;
};

std::vector<segnale_letto> segnali(const std::vector<std::string>& righe) {
  std::vector<segnale_letto> s;
  // The loop also stops at the end of righe, so a shorter text yields fewer rows instead of
  // reading out of range.
  for (size_t i = prima_riga_segnali; i <= ultima_riga_segnali && i < righe.size(); ++i) {
    // Lines that do not open with "segnale," are skipped, and so are rows that do not hold exactly
    // 11 numbers; the count check in the tests catches any row dropped this way.
    if (righe[i].rfind("segnale,", 0) != 0) continue;
    const std::vector<int32_t> n = numeri_di(righe[i]);
    if (n.size() != 11) continue;
    valori_segnale v{};
    // The position n[0] is left out, so valori[0] is the row's second number.
    std::copy(n.begin() + 1, n.end(), v.begin());
    s.push_back({i, n[0], v});
  }
  return s;
}

// A signal row in its wide spelling: the position right-aligned in seven
// places (eight for six digits), every value after a comma and a blank,
// five more blanks before the right-hand group.
std::string spaziatura_larga(const std::vector<int32_t>& n) {
  // n[0] is read unconditionally, so n must not be empty. Positions shorter than six digits are
  // padded to seven places, and six-digit ones get two blanks: 2550 gives "segnale,   2550" and
  // 108600 gives "segnale,  108600".
  std::string p = std::to_string(n[0]);
  std::string r = "segnale," + std::string(p.size() < 6 ? 7 - p.size() : 2, ' ') + p;
  for (size_t k = 1; k < n.size(); ++k) {
    // The sixth value, which opens the right-hand group, gets ",     " instead of ", ". An example
    // tail is "0, 0,     0, 2, 1".
    r += k == 6 ? ",     " : ", ";
    r += std::to_string(n[k]);
  }
  return r;
}

// The same row in its dense spelling, as the row for 103050 is written: the
// separator written before each of the eleven numbers.
std::string spaziatura_densa(const std::vector<int32_t>& n) {
  // Exactly eleven separators are listed, so n must hold at most eleven numbers. For 103050 the
  // row comes out as "segnale,  103050,   1, 7, 5,  0, 0,    1,  3,1,0, 0".
  const char* const prima[] = {",  ",   ",   ", ", ", ", ", ",  ", ", ",
                               ",    ", ",  ",  ",",  ",",  ", "};
  std::string r = "segnale";
  for (size_t k = 0; k < n.size(); ++k) r += prima[k] + std::to_string(n[k]);
  return r;
}

}  // namespace

TEST(DatiTrenoTest, IsPlainTextOfItsLinesEachEndedByCrLf) {
  const std::string testo = dati_treno();
  const std::vector<std::string> righe = righe_di(testo);
  // The text has 204 lines, and entry 204 of righe_treno is the sentinel.
  ASSERT_EQ(righe.size(), 204u);
  EXPECT_TRUE(std::all_of(testo.begin(), testo.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  EXPECT_EQ(testo.find(fine_tabella), std::string::npos);
  EXPECT_EQ(testo, testo_da_righe(righe_treno()));
  EXPECT_STREQ(righe_treno()[204], fine_tabella);
}

TEST(DatiTrenoTest, KeepsEveryFixedLineAtItsPlace) {
  // clang-format off
  const std::vector<riga_attesa> attese = {
      {0, "[generale]"},
      {1, "numero vetture,    9"},
      {2, "percentuale massa frenata,    130"},
      {3, "sabbia,    300"},
      {4, "orologio,    17              48            30 "},
      {5, "aderenza,       0, 80"},
      {6, "[aderenze] "},
      {7, "aderenza,       0,    90"},
      {8, "[rallentamenti]"},
      {9, "[vel_limite]"},
      {10, "velocita' limite ,     0    ,   30"},
      {11, "velocita' limite ,   650    ,   95"},
      {12, "velocita' limite ,  4500    ,   90"},
      {13, "velocita' limite ,  7150    ,  110"},
      {14, ""},
      {15, "velocita,   16250,   250"},
      {16, "velocita,  105200,   160"},
      {17, "velocita,  116000,   250"},
      {18, "velocita,  135700,   160"},
      {19, "velocita,  175000,   120"},
      {20, "[stazioni]"},
      {21, "-           pos. tipo lung. t  t  m    d d r   d d d   a   o  o  o   nome"},
      {22, "-                           p  a  a    2 3 a   1 2 3   c   r  r  r"},
      {23, "-                           s  b  r        p               o  m  s"},
      {24, "stazione,       0,  8,  500,  1, 0, 0,  4,1,0,  2,1,1,    1,  17,50, 0, ROMA TERMINI"},
      {25, "stazione,   4500,  2, 800,  0, 1, 1,   1,1,0,  4,0,0,  0,  0, 0, 0, ROMA TIBURTINA"},
      {26, "stazione,   16550, 26,  500,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, 0, 0, SETTEBAGNI"},
      {27, "stazione,  32250, 25, 400,  0, 0, 0,   0,0,0,  0,0,0,  0,  0, 0, 0, P.C. CAPENA"},
      {28, "stazione,   43950, 12,  600,  0, 0, 0,  1,1,0,  4,1,1,    0,   0, 0, 0, P.M. S.ORESTE"},
      {29, "stazione,  61050, 25, 400,  0, 0, 0,   0,0,0,  0,0,0,  0,  0, 0, 0, P.C. GALLESE"},
      {30, "stazione,   65050, 25,  200,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, 0, 0, BIVIO ORTE SUD"},
      {31, "stazione,   74300, 25,  400,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, 0, 0, BIVIO ORTE NORD"},
      {32, "stazione,   76600, 25,  400,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, 0, 0, P.C. BASSANO"},
      {33, "stazione,   93700, 25,  400,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, 0, 0, P.C. CIVITELLA D'AGLIANO"},
      {34, "stazione,  104700, 11, 1000,  1, 0, 0,  6,5,1,  2,1,1,    0,   0, 0, 0, BIVIO ORVIETO SUD"},
      {35, "stazione,  106050, 12,  500,  1, 0, 0,  4,1,1,  2,1,1,   60,  18,31, 0, ORVIETO"},
      {36, "stazione,  115200, 11, 1100,  1, 0, 0,  4,1,2,  2,1,1,    0,   0, 0, 0, BIVIO ORVIETO NORD"},
      {37, "stazione, 121500, 25, 400,  0, 0, 0,   0,0,0,  0,0,0,  0,  0, 0, 0, P.C. ALLERONA"},
      {38, "stazione,  134700, 11, 1200,  1, 0, 0,  4,3,2,  2,1,1,    0,   0, 0, 0, BIVIO CHIUSI SUD"},
      {39, "stazione,  136500, 24,  400,  0, 0, 0,  0,0,0,  4,1,1,    0,   0, 0, 0, CITTA` DELLA PIEVE"},
      {40, "stazione,  145500,  2,  600,  0, 0, 0,  1,1,0,  4,1,1,   60,  18,55, 0, CHIUSI-CHIANCIANO TERME"},
      {41, "stazione,  157000, 26,  400,  0, 0, 0,  0,0,0,  0,0,0,    0,   0, 0, 0, P.C. PANICALE-SANFATUCCHIO"},
      {42, "stazione,  164350, 12,  500,  0, 0, 0,  1,1,0,  4,1,1,    0,   0, 0, 0, CASTIGLION DEL LAGO"},
      {43, "stazione,  174500, 12,  600,  0, 0, 0,  1,1,0,  4,1,1,   60,  19,23, 0, TERONTOLA-CORTONA"},
      {44, "stazione,  181500, 24,  400,  0, 0, 0,  0,0,0,  4,1,1,    0,   0, 0, 0, TUORO SUL TRASIMENO"},
      {45, "stazione,  186000, 12,  400,  0, 0, 0,  1,1,0,  4,1,1,    0,   0, 0, 0, PASSIGNANO SUL TRASIMENO"},
      {46, "stazione,  193500, 24,  400,  0, 0, 0,  0,0,0,  4,1,1,    0,   0, 0, 0, TORRICELLA"},
      {47, "stazione,  198000, 12,  500,  0, 0, 0,  1,1,0,  4,1,1,    0,   0, 0, 0, MAGIONE"},
      {48, "stazione,  204000, 24,  400,  0, 0, 0,  0,0,0,  4,1,1,    0,   0, 0, 0, MONTE MELINO"},
      {49, "stazione,  208500, 24,  400,  0, 0, 0,  0,0,0,  4,1,1,    0,   0, 0, 0, ELLERA-CORCIANO"},
      {50, "stazione,  217000,  2,  800,  0, 0, 0,  1,1,0,  2,1,1,    0,  19,51, 0, PERUGIA"},
      {51, "[segnali]"},
      {52, "-                1                     destra"},
      {53, "-                a  d1 d2 d3 ra       d1 d2 d3 ac"},
      {54, "-                v"},
      {55, "segnale,   2550, 2, 4, 1, 0, 0,     0, 2, 1, 1, 0"},
      {168, "segnale,  216000,   1, 3, 0,  0, 0,    0,  0,0,0, 0"},
      {169, "[codici]"},
      {203, "[fine]"},
  };
  // clang-format on
  const std::vector<std::string> righe = righe_di(dati_treno());
  ASSERT_EQ(righe.size(), 204u);
  for (const riga_attesa& a : attese) EXPECT_EQ(righe[a.indice], a.testo) << "line " << a.indice;
}

TEST(DatiTrenoTest, CodePointRowsKeepTheirTwoSpellings) {
  const std::vector<int32_t> prime = {5300,  6100,  7250,  8200,  9200,  10600,
                                      11200, 12200, 13600, 14400, 15200, 16200};
  const std::vector<int32_t> altre = {104600, 105100, 105600, 106600, 107600, 108600, 109600,
                                      110100, 110600, 114600, 115600, 116600, 134100, 135100,
                                      136100, 136600, 146100, 147100, 174500, 175500, 176500};
  std::vector<std::string> attese;
  for (int32_t p : prime) attese.push_back("abbattimento codice, " + std::to_string(p) + ",270");
  for (int32_t p : altre) {
    const bool ottanta = p == 136600 || p == 147100 || p == 176500;
    attese.push_back("abbattimento,  " + std::to_string(p) + ",   " + (ottanta ? "280" : "270"));
  }
  const std::vector<std::string> righe = righe_di(dati_treno());
  ASSERT_EQ(righe.size(), 204u);
  EXPECT_EQ(std::vector<std::string>(righe.begin() + 170, righe.begin() + 203), attese);
}

TEST(DatiTrenoTest, SignalRowsRiseByFiftiesInTheirThreeSpellings) {
  const std::vector<std::string> righe = righe_di(dati_treno());
  ASSERT_EQ(righe.size(), 204u);
  int commenti = 0;
  // The block holds 114 lines; with 14 "- " comments, the other 100 must each hold exactly 11
  // numbers in one of the two spellings, so no empty line may stand in it.
  for (size_t i = prima_riga_segnali; i <= ultima_riga_segnali; ++i) {
    if (righe[i].rfind("- ", 0) == 0) {
      ++commenti;
      continue;
    }
    const std::vector<int32_t> n = numeri_di(righe[i]);
    ASSERT_EQ(n.size(), 11u) << righe[i];
    EXPECT_TRUE(righe[i] == spaziatura_larga(n) || righe[i] == spaziatura_densa(n)) << righe[i];
  }
  EXPECT_EQ(commenti, 14);
  const std::vector<segnale_letto> s = segnali(righe);
  ASSERT_EQ(s.size(), 100u);
  EXPECT_EQ(s.front().posizione, 2550);
  EXPECT_EQ(s.back().posizione, 216000);
  for (size_t k = 0; k < s.size(); ++k) {
    EXPECT_EQ(s[k].posizione % 50, 0) << s[k].posizione;
    // The tenth value is 0 in every row.
    EXPECT_EQ(s[k].valori[9], 0) << s[k].posizione;
    if (k > 0) {
      EXPECT_GT(s[k].posizione, s[k - 1].posizione);
    }
  }
}

TEST(DatiTrenoTest, SignalPatternsHaveTheirRowCounts) {
  // The seventeen patterns add up to the 100 signal rows, so a row with any other pattern makes
  // the maps differ.
  const std::map<valori_segnale, int> attese = {
      {{2, 4, 0, 0, 0, 0, 0, 0, 0, 0}, 19}, {{2, 4, 0, 0, 0, 2, 2, 0, 0, 0}, 17},
      {{2, 4, 0, 0, 0, 2, 1, 0, 0, 0}, 14}, {{2, 4, 1, 0, 0, 2, 2, 1, 0, 0}, 10},
      {{1, 4, 1, 0, 0, 1, 3, 1, 0, 0}, 9},  {{1, 4, 0, 0, 0, 1, 1, 0, 0, 0}, 9},
      {{1, 4, 0, 0, 0, 0, 0, 0, 0, 0}, 5},  {{2, 4, 1, 1, 0, 2, 2, 1, 1, 0}, 4},
      {{1, 7, 5, 0, 0, 1, 3, 1, 0, 0}, 3},  {{2, 2, 4, 3, 2, 2, 2, 1, 1, 0}, 2},
      {{1, 4, 0, 0, 0, 1, 3, 0, 0, 0}, 2},  {{2, 4, 1, 0, 0, 0, 2, 1, 1, 0}, 1},
      {{2, 4, 1, 1, 0, 0, 2, 1, 1, 0}, 1},  {{2, 2, 6, 5, 2, 2, 2, 1, 1, 0}, 1},
      {{1, 3, 1, 0, 0, 1, 3, 1, 0, 0}, 1},  {{1, 3, 0, 0, 0, 1, 3, 0, 0, 0}, 1},
      {{1, 3, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
  };
  std::map<valori_segnale, int> trovate;
  for (const segnale_letto& s : segnali(righe_di(dati_treno()))) ++trovate[s.valori];
  EXPECT_EQ(trovate, attese);
}

TEST(DatiTrenoTest, TheRightHandGroupIsEmptyExactlyFromTerontolaOn) {
  int da_terontola = 0;
  for (const segnale_letto& s : segnali(righe_di(dati_treno()))) {
    // A row counts as empty when values 5 to 9 are all zero, and that must hold exactly for the 25
    // rows at 175500 and beyond.
    const bool vuoto = s.valori[5] == 0 && s.valori[6] == 0 && s.valori[7] == 0 &&
                       s.valori[8] == 0 && s.valori[9] == 0;
    EXPECT_EQ(vuoto, s.posizione >= 175500) << s.posizione;
    if (s.posizione >= 175500) ++da_terontola;
  }
  EXPECT_EQ(da_terontola, 25);
}

TEST(DatiTrenoTest, EachPlaceCommentStandsRightBeforeItsSignals) {
  const std::vector<std::pair<std::string, int32_t>> attesi = {
      {"- avviso Settebagni", 14900},          {"- avviso Capena", 30600},
      {"- avviso s.Oreste ", 41800},           {"- avviso Gallese", 59500},
      {"- avviso Bivio Orte Sud", 63350},      {"- avviso Bivio Orte Nord", 72850},
      {"- avviso Bassano in Teverina", 74550}, {"- avviso Civitella D` Agliano", 92050},
      {"- avviso Bivio Orvieto Sud", 103050},  {"- avviso Orvieto (P.C.)", 103050},
      {"- avviso Bivio Orvieto Nord", 109800}, {"- avviso Allerona", 119850},
      {"- avviso Bivio Chiusi Sud", 133050},   {"- avviso Citta della Pieve", 134000},
  };
  const std::vector<std::string> righe = righe_di(dati_treno());
  ASSERT_EQ(righe.size(), 204u);
  std::vector<std::pair<std::string, int32_t>> trovati;
  for (size_t i = prima_riga_segnali; i <= ultima_riga_segnali; ++i) {
    if (righe[i].rfind("- ", 0) != 0) continue;
    // Runs of comment lines are skipped, so both comments that stand right before 103050 are
    // paired with that signal.
    size_t dopo = i + 1;
    while (righe[dopo].rfind("- ", 0) == 0) ++dopo;
    // at(0) throws if the line after a comment holds no number.
    trovati.push_back({righe[i], numeri_di(righe[dopo]).at(0)});
  }
  EXPECT_EQ(trovati, attesi);
}

TEST(DatiTrenoTest, TellingSignalRowsStandInFileOrder) {
  // The rows are matched by exact text and collected in file order, so a row that is missing,
  // moved or repeated makes the lists differ.
  const std::vector<std::string> attese = {
      "segnale,   2550, 2, 4, 1, 0, 0,     0, 2, 1, 1, 0",
      "segnale,   3800, 2, 4, 1, 1, 0,     0, 2, 1, 1, 0",
      "segnale,  14900, 1, 4, 1, 0, 0,     1, 3, 1, 0, 0",
      "segnale,  103050,   1, 7, 5,  0, 0,    1,  3,1,0, 0",
      "segnale,  104050,   2, 2, 6,  5, 2,    2,  2,1,1, 0",
      "segnale,  108600, 2, 4, 1, 0, 0,     2, 2, 1, 0, 0",
      "segnale,  112550,   1, 7, 5,  0, 0,    1,  3,1,0, 0",
      "segnale,  114050,   2, 2, 4,  3, 2,    2,  2,1,1, 0",
      "segnale,  133050,   1, 7, 5,  0, 0,    1,  3,1,0, 0",
      "segnale,  134000,   2, 2, 4,  3, 2,    2,  2,1,1, 0",
      "segnale,  144500,   1, 3, 1,  0, 0,    1,  3,1,0, 0",
      "segnale,  173500,   1, 3, 0,  0, 0,    1,  3,0,0, 0",
      "segnale,  175500,   2, 4, 0,  0, 0,    0,  0,0,0, 0",
      "segnale,  216000,   1, 3, 0,  0, 0,    0,  0,0,0, 0",
  };
  const std::vector<std::string> righe = righe_di(dati_treno());
  std::vector<std::string> trovate;
  for (const std::string& r : righe) {
    for (const std::string& a : attese) {
      if (r == a) trovate.push_back(r);
    }
  }
  EXPECT_EQ(trovate, attese);
}

namespace {

// The model of the two carried texts, compiled.
struct compilazione {
  modello m;
  fonte_in_memoria fonte;
  compilazione() {
    m.nome_scenario = scenario_portato;
    m.numero_treno = treno_portato;
    m.j = 1;
    fonte.metti(testo_sorgente::linea, dati_linea());
    fonte.metti(testo_sorgente::treno, dati_treno());
    memorizza_dati(m, fonte);
  }
};

// Counts the cells of the whole grid whose tipo equals the given type.
int contate(const modello& m, uint8_t tipo) {
  int n = 0;
  for (const cella& c : m.celle) n += c.tipo == tipo ? 1 : 0;
  return n;
}

}  // namespace

TEST(DatiTrenoTest, CompilesWithNoFaultAndIsDeleted) {
  compilazione c;
  EXPECT_EQ(c.m.codice_errore, 0) << "position " << c.m.posizione_errore << ", line "
                                  << riga_ultimo(c.m);
  // After compiling, the train text is no longer present in fonte.
  EXPECT_FALSE(c.fonte.presente(testo_sorgente::treno));
}

TEST(DatiTrenoTest, EveryStationHasItsRecordAndItsStopCell) {
  compilazione c;
  const std::vector<std::string> righe = righe_di(dati_treno());
  ASSERT_EQ(righe.size(), 204u);
  // The four name boards of the line text hold records 80 down to 77.
  int stazioni = 0;
  // The 27 station lines must give exactly 27 named records below voce_primo_cartello - 3.
  for (int r = 1; r < voce_primo_cartello - 3; ++r) {
    stazioni += c.m.tabella[r].nome.empty() ? 0 : 1;
  }
  EXPECT_EQ(stazioni, 27);
  int fermate = 0;
  for (int r = 1; r <= 27; ++r) {
    const std::string& riga = righe[23 + r];
    const voce& v = c.m.tabella[r];
    // The name is the text after the last ", ", and the record's posizione is the line's first
    // number.
    EXPECT_EQ(v.nome, riga.substr(riga.rfind(", ") + 2)) << riga;
    EXPECT_EQ(v.posizione, numeri_di(riga).at(0)) << riga;
    // Records whose tipo is 25 or more get no stop cell.
    if (v.tipo >= 25) continue;
    ++fermate;
    // The stop cell lies one cell before fine/50, rounded by piu_vicino; for example, a fine of
    // 4500 gives cell 89.
    const cella& fermata = c.m.celle[piu_vicino(v.fine / 50.0 - 1)];
    EXPECT_EQ(fermata.tipo, tipo_fermata) << riga;
    EXPECT_EQ(fermata.valore_1, r) << riga;
  }
  // Every stop cell in the grid belongs to one of the stations checked here.
  EXPECT_EQ(contate(c.m, tipo_fermata), fermate);
}

TEST(DatiTrenoTest, EverySignalAndCodePointHasItsCell) {
  compilazione c;
  for (const segnale_letto& s : segnali(righe_di(dati_treno()))) {
    const valori_segnale& v = s.valori;
    // A signal's cell lies one past position/50, so 2550 gives cell 52.
    const cella& x = c.m.celle[piu_vicino(s.posizione / 50.0 + 1)];
    EXPECT_EQ(x.tipo, tipo_segnale) << s.posizione;
    // Each cell value joins a left-hand value, multiplied by ten, with its right-hand value. For
    // the row at 2550, with values 2,4,1,0,0,0,2,1,1,0, this gives 42, 11 and 1, and valore_4 is
    // 0*10 + 2*3 + 0 = 6.
    EXPECT_EQ(x.valore_1, v[1] * 10 + v[6]) << s.posizione;
    EXPECT_EQ(x.valore_2, v[2] * 10 + v[7]) << s.posizione;
    EXPECT_EQ(x.valore_3, v[3] * 10 + v[8]) << s.posizione;
    EXPECT_EQ(x.valore_4, v[4] * 10 + v[0] * 3 + v[5]) << s.posizione;
  }
  // There are exactly 100 signal cells, so no two signals share a cell.
  EXPECT_EQ(contate(c.m, tipo_segnale), 100);
  const std::vector<std::string> righe = righe_di(dati_treno());
  ASSERT_EQ(righe.size(), 204u);
  for (size_t i = 170; i <= 202; ++i) {
    const std::vector<int32_t> n = numeri_di(righe[i]);
    // A code point's cell is position/50 with no offset, so 5300 gives 106, and valore_1 holds its
    // second number, 270 or 280.
    const cella& x = c.m.celle[piu_vicino(n.at(0) / 50.0)];
    EXPECT_EQ(x.tipo, tipo_codice) << righe[i];
    EXPECT_EQ(x.valore_1, n.at(1)) << righe[i];
  }
  EXPECT_EQ(contate(c.m, tipo_codice), 33);
}
