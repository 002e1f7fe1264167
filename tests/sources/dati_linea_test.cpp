/*
 * Checks the line text that dati_linea returns: its 173 lines and ASCII bytes, the fixed lines at
 * known indexes, and the layout, order and counts of its gradient and curve rows. The helpers
 * righe_di and numeri_di split the text into lines and pull the integers out of a line, and
 * in_ordine checks that sample rows appear in sequence. The last test puts the line and train
 * texts into a fonte_in_memoria, compiles them into one modello through memorizza_dati, and then
 * inspects the table records and cells built from the line text. The table from righe_linea holds
 * the 173 lines and then the fine_tabella sentinel at index 173.
 */
#include "sources/dati_linea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "compiler/fonte_testi.h"
#include "compiler/memorizza_dati.h"
#include "driver/avvio.h"
#include "model/modello.h"
#include "sources/dati_treno.h"
#include "support/guasti.h"
#include "support/numeri_riga.h"
#include "support/righe_testo.h"

namespace {

// One expected line: its index among the split lines and its exact text, trailing blanks included.
struct riga_attesa {
  size_t indice;
  const char* testo;
};

// Each of the lines must stand in the text in this order (others may stand
// between them).
void in_ordine(const std::vector<std::string>& righe, const std::vector<std::string>& attese) {
  // The search for each expected line starts just past the previous match, so a line listed twice
  // must occur twice. For example, with attese {"a","b"} over {"b","a","b"}, "a" is found at 1 and
  // "b" is then searched from 2 and found there.
  size_t da = 0;
  for (const std::string& a : attese) {
    size_t i = da;
    while (i < righe.size() && righe[i] != a) ++i;
    // A fatal assertion inside a void helper returns only from in_ordine, so the calling test goes
    // on running after a miss.
    ASSERT_LT(i, righe.size()) << "missing or out of order: \"" << a << "\"";
    da = i + 1;
  }
}

}  // namespace

TEST(DatiLineaTest, IsPlainTextOfItsLinesEachEndedByCrLf) {
  const std::string testo = dati_linea();
  const std::vector<std::string> righe = righe_di(testo);
  // The text has 173 lines while righe_linea()[173] is the sentinel, so the table has one more
  // entry than the text has lines.
  ASSERT_EQ(righe.size(), 173u);
  // Every byte must be below 0x80.
  EXPECT_TRUE(std::all_of(testo.begin(), testo.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  // The sentinel must never stand inside the text itself, so joining the table has to stop before
  // it.
  EXPECT_EQ(testo.find(fine_tabella), std::string::npos);
  // Joining the table's lines with testo_da_righe must reproduce the text byte for byte.
  EXPECT_EQ(testo, testo_da_righe(righe_linea()));
  EXPECT_STREQ(righe_linea()[173], fine_tabella);
}

TEST(DatiLineaTest, KeepsEveryFixedLineAtItsPlace) {
  const std::vector<riga_attesa> attese = {
      {0, "     "},
      {1, "[generale]                        "},
      {2, "lunghezza percorso,    217000"},
      {3, "progressiva chilometrica uno,    104700,    20000,    0"},
      {4, "progressiva chilometrica due,    115600,    0,    0"},
      {5, "progressiva chilometrica tre,    135000,    20000,    0"},
      {6, "sfondo uno,    1"},
      {7, "sfondo due,    0"},
      {8, "sfondo tre,    0"},
      {9, "ripetizione segnali 9 codici,    4900,    215000"},
      {10, "[pendenze]"},
      {11, "pendenza  , 500    , -7"},
      {50, "pendenza  , 142000   , 2"},
      {51, ""},
      {52, ""},
      {53, "pendenza,  144000,   0"},
      {59, "pendenza,  215050,   0"},
      {60, "[curve]"},
      {61, "curvad2,   500,  300"},
      {62, "curvas3,  1000,  900"},
      {63, "curvas4,  2600,  1100"},
      {64, "- Roma Tiburtina"},
      {108, "curvad1, 146500,  2000"},
      {109, ""},
      {110, "curvas4,  148500,  500"},
      {132, "curvad6,  215400,  450"},
      {133, "[cartelli]"},
      {134, "indicatori_vmax,  1050, 85, 90, 95, 0, 85, 90, 95, 0"},
      {135, "indicatori_vmax,  3500, 80, 85, 90, 0, 80, 85, 90, 0"},
      {136, "indicatori_vmax,  7150,100,105,110, 0,100,105,110, 0"},
      {137, "indicatori_vmax, 16300,140,160,250, 0,140,160,250, 0"},
      {138, "indicatori_vmax, 74450,140,160,250, 0,140,160,250, 0"},
      {139, "indicatori_vmax,  116000,  140,  160,  250,  0,  140,  160,  250,  0"},
      {140, "indicatori_vmax,  136000,  120,  140,  160,  0,  120,  140,  160,  0"},
      {141, "indicatori_vmax,  149000,  120,  140,  160,  0,  120,  140,  160,  0"},
      {142, "indicatori_vmax,  175000,  100,  110,  120,  0,  ,  ,  ,  0"},
      {143, "[montagne]"},
      {144, "montagna, 19400,21300,11"},
      {145, "montagna, 21650,22300,2"},
      {146, "montagna, 22450,24400,13"},
      {147, "montagna, 26200,27900,11"},
      {148, "montagna, 28050,29400,13"},
      {149, "montagna, 29550,31300,13"},
      {150, "montagna, 33200,33800,1"},
      {151, "montagna, 33900,35200,13"},
      {152, "montagna, 35250,41600,13"},
      {153, "montagna, 44700,45400,1"},
      {154, "montagna, 45600,47400,13"},
      {155, "montagna, 49600,51200,1"},
      {156, "montagna, 51350,52300,3"},
      {157, "montagna, 62850,68500,11"},
      {158, "montagna, 87100,  87150,  2"},
      {159, "montagna, 99000,  104000,  11"},
      {160, "montagna,   122950,  123800,  12"},
      {161, "montagna, 125000,  126700,  12"},
      {162, "montagna, 128150,  129200,  11"},
      {163, "montagna,   179700,  180000,  2"},
      {164, "montagna,   187200,  188000,  11"},
      {165, "montagna,   196200,  197200,  11"},
      {166, "[indicazioni]"},
      {167, "cartello indicatore,  6200,     ( DOPPIO  ) ( BIVIO  ) (NOMENTANO)"},
      {168, "cartello indicatore,  6250,     ( DOPPIO  ) ( BIVIO  ) (NOMENTANO)"},
      {169, "cartello indicatore,  64750,    ( BIVIO  ) (ORTE SUD)"},
      {170, "cartello indicatore,  65100,    ( BIVIO  ) (ORTE SUD)"},
      {171, "[fine]"},
      {172, "                "},
  };
  // The size is asserted before indexing, so every index up to 172 stays in range.
  const std::vector<std::string> righe = righe_di(dati_linea());
  ASSERT_EQ(righe.size(), 173u);
  for (const riga_attesa& a : attese) EXPECT_EQ(righe[a.indice], a.testo) << "line " << a.indice;
}

TEST(DatiLineaTest, GradientRowsRiseByFiftiesWithTheirTwoSpellings) {
  const std::vector<std::string> righe = righe_di(dati_linea());
  std::vector<size_t> indici;
  std::vector<int32_t> posizioni;
  for (size_t i = 0; i < righe.size(); ++i) {
    if (righe[i].find("pendenza") == std::string::npos) continue;
    indici.push_back(i);
    // Each row holds exactly two numbers: the position p and the gradient v, which may be
    // negative.
    const std::vector<int32_t> n = numeri_di(righe[i]);
    ASSERT_EQ(n.size(), 2u) << righe[i];
    const int32_t p = n[0];
    const int32_t v = n[1];
    // testa and coda frame the spaced spelling. For 500 and -7 they are "pendenza  , 500" and ",
    // -7", with "    " between them.
    const std::string testa = "pendenza  , " + std::to_string(p);
    const std::string coda = ", " + std::to_string(v);
    // The attached spelling puts two blanks after the keyword's comma and three after the
    // position's, as in "pendenza,  104750,   -4".
    const bool virgola_attaccata =
        righe[i] == "pendenza,  " + std::to_string(p) + ",   " + std::to_string(v);
    // Otherwise the comma stands apart, and blanks pad the position.
    const bool virgola_staccata =
        righe[i].size() > testa.size() + coda.size() && righe[i].rfind(testa, 0) == 0 &&
        righe[i].compare(righe[i].size() - coda.size(), coda.size(), coda) == 0 &&
        righe[i].find_first_not_of(' ', testa.size()) == righe[i].size() - coda.size();
    // Because the size must be strictly greater and the first non-blank after testa must open
    // coda, at least one padding blank must stand between them and nothing else may. "pendenza  ,
    // 500, -7" therefore fails.
    ASSERT_TRUE(virgola_attaccata || virgola_staccata) << righe[i];
    // The attached spelling is used at exactly 104750, 105300 and 137000 and at every position
    // from 144000 on; every other row must be spaced.
    EXPECT_EQ(virgola_attaccata, p == 104750 || p == 105300 || p == 137000 || p >= 144000)
        << righe[i];
    // Positions fall on multiples of 50, and gradients lie between -10 and 9.
    EXPECT_EQ(p % 50, 0) << righe[i];
    EXPECT_TRUE(v >= -10 && v <= 9) << righe[i];
    // 2000 falls most steeply and 109000 rises most steeply.
    EXPECT_EQ(v == -10, p == 2000) << righe[i];
    EXPECT_EQ(v == 9, p == 109000) << righe[i];
    // Positions must rise strictly, so a repeated position fails.
    if (!posizioni.empty()) {
      EXPECT_GT(p, posizioni.back()) << righe[i];
    }
    posizioni.push_back(p);
  }
  std::vector<size_t> attesi;
  for (size_t i = 11; i <= 59; ++i) {
    if (i != 51 && i != 52) attesi.push_back(i);
  }
  EXPECT_EQ(indici, attesi);
  ASSERT_EQ(posizioni.size(), 47u);
  EXPECT_EQ(posizioni.front(), 500);
  EXPECT_EQ(posizioni.back(), 215050);
  std::vector<int32_t> tra;
  for (int32_t p : posizioni) {
    // Only the two attached rows may lie strictly between 103500 and 109000.
    if (p > 103500 && p < 109000) tra.push_back(p);
  }
  EXPECT_EQ(tra, (std::vector<int32_t>{104750, 105300}));
  // Sample rows with their exact spacing, in file order, across both spellings.
  in_ordine(righe,
            {"pendenza  , 500    , -7", "pendenza  , 2000   , -10", "pendenza  , 4000   , 0",
             "pendenza  , 17000  , 3", "pendenza  , 49000   , 2", "pendenza  , 103500   , 0",
             "pendenza,  104750,   -4", "pendenza,  105300,   0", "pendenza  , 109000   , 9",
             "pendenza  , 142000   , 2", "pendenza,  144000,   0", "pendenza,  215050,   0"});
}

TEST(DatiLineaTest, CurvesFollowOneAnotherWithTheirClassesInTheirCounts) {
  const std::vector<std::string> righe = righe_di(dati_linea());
  std::vector<size_t> indici;
  std::map<std::string, int> per_parola;
  // With the previous end at 0 and the previous start at -1, the first curve may start at position
  // 0.
  int32_t fine_precedente = 0;
  int32_t inizio_precedente = -1;
  for (size_t i = 0; i < righe.size(); ++i) {
    if (righe[i].find("curva") == std::string::npos) continue;
    indici.push_back(i);
    // A side letter and a class digit after the keyword, then the start
    // after blanks and the length after a comma and two blanks.
    const std::string parola = righe[i].substr(0, righe[i].find(','));
    ASSERT_TRUE(parola.size() == 7 && parola.rfind("curva", 0) == 0 &&
                (parola[5] == 'd' || parola[5] == 's') && parola[6] >= '1' && parola[6] <= '6')
        << righe[i];
    ++per_parola[parola];
    // The numbers are read from column 7 on, so the class digit in the keyword is not taken as a
    // number.
    const std::vector<int32_t> n = numeri_di(righe[i].substr(7));
    ASSERT_EQ(n.size(), 2u) << righe[i];
    const int32_t inizio = n[0];
    const int32_t lunghezza = n[1];
    // For "curvad2,   500,  300", coda is "500,  300". The comma stands at column 7, blanks fill
    // columns 8 to 10, and cifre is 11, so at least one blank must follow the comma.
    const std::string coda = std::to_string(inizio) + ",  " + std::to_string(lunghezza);
    const size_t cifre = righe[i].find_first_not_of(' ', 8);
    EXPECT_TRUE(righe[i][7] == ',' && cifre > 8 && righe[i].substr(cifre) == coda) << righe[i];
    EXPECT_GT(inizio, inizio_precedente) << righe[i];
    // Curves may not overlap, though one may start right where the last one ends. For example, 500
    // + 300 = 800, and the next curve starts at 1000.
    EXPECT_GE(inizio, fine_precedente) << righe[i];
    EXPECT_EQ(inizio % 50, 0) << righe[i];
    EXPECT_EQ(lunghezza % 50, 0) << righe[i];
    // Lengths run from 200 to 3000 in steps of 50.
    EXPECT_TRUE(lunghezza >= 200 && lunghezza <= 3000) << righe[i];
    inizio_precedente = inizio;
    fine_precedente = inizio + lunghezza;
  }
  std::vector<size_t> attesi;
  for (size_t i = 61; i <= 132; ++i) {
    if (i != 64 && i != 109) attesi.push_back(i);
  }
  EXPECT_EQ(indici, attesi);
  // A keyword missing from this map, such as curvas6, must not occur at all.
  EXPECT_EQ(per_parola, (std::map<std::string, int>{{"curvas4", 11},
                                                    {"curvad4", 10},
                                                    {"curvad1", 10},
                                                    {"curvad2", 8},
                                                    {"curvad3", 8},
                                                    {"curvas2", 8},
                                                    {"curvas3", 5},
                                                    {"curvas1", 4},
                                                    {"curvas5", 3},
                                                    {"curvad6", 2},
                                                    {"curvad5", 1}}));
  // The comment line "- Roma Tiburtina" and the empty line are included, so the non-curve lines
  // are pinned between their neighbouring curves.
  in_ordine(righe,
            {"curvad2,   500,  300", "curvas3,  1000,  900", "curvas4,  2600,  1100",
             "- Roma Tiburtina", "curvad5,  5500,  400", "curvas1, 84500,  3000",
             "curvad1, 103000,  1000", "curvas2,  104700,  200", "curvad1, 146500,  2000", "",
             "curvas4,  148500,  500", "curvad6,  214400,  500", "curvad6,  215400,  450"});
}

TEST(DatiLineaTest, CompilesIntoItsGridBoardsAndProgressiveChanges) {
  modello m;
  m.nome_scenario = scenario_portato;
  m.numero_treno = treno_portato;
  m.j = 1;
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, dati_linea());
  fonte.metti(testo_sorgente::treno, dati_treno());
  // memorizza_dati reads both texts from fonte into m. A nonzero codice_errore is reported with
  // posizione_errore and the line from riga_ultimo.
  memorizza_dati(m, fonte);
  EXPECT_EQ(m.codice_errore, 0) << "position " << m.posizione_errore << ", line " << riga_ultimo(m);
  // Once compiled, the line text is no longer present in fonte.
  EXPECT_FALSE(fonte.presente(testo_sorgente::linea));
  EXPECT_EQ(m.ultima_cella, 4480);
  // "lunghezza percorso, 217000" becomes the fine of the route record.
  EXPECT_EQ(m.tabella[voce_percorso].fine, 217000);
  // "ripetizione segnali 9 codici, 4900, 215000" fills the voce_treno record: inizio 4900, fine
  // 215000 and posizione 9.
  const voce& ripetizione = m.tabella[voce_treno];
  EXPECT_EQ(ripetizione.inizio, 4900);
  EXPECT_EQ(ripetizione.fine, 215000);
  EXPECT_EQ(ripetizione.posizione, 9);

  struct cartello {
    int voce;
    int32_t cella;
    const char* testo;
  };
  // Name boards stand one cell past the cell of their position.
  const cartello cartelli[] = {
      {80, 125, "( DOPPIO  ) ( BIVIO  ) (NOMENTANO)"},
      {79, 126, "( DOPPIO  ) ( BIVIO  ) (NOMENTANO)"},
      {78, 1296, "( BIVIO  ) (ORTE SUD)"},
      {77, 1303, "( BIVIO  ) (ORTE SUD)"},
  };
  // Each board cell has type tipo_cartello, and its valore_1 points back to the board's record.
  for (const cartello& c : cartelli) {
    EXPECT_EQ(m.tabella[c.voce].nome, c.testo) << "record " << c.voce;
    EXPECT_EQ(m.celle[c.cella].tipo, tipo_cartello) << "cell " << c.cella;
    EXPECT_EQ(m.celle[c.cella].valore_1, c.voce) << "cell " << c.cella;
  }

  struct progressiva {
    int voce;
    int32_t posizione;
    int32_t valore;
  };
  // The "progressiva chilometrica" lines map their first number to inizio, their second to fine
  // and their third, 0 in each case, to posizione. For example, "uno, 104700, 20000, 0" gives
  // 104700, 20000 and 0.
  const progressiva progressive[] = {
      {voce_progressiva_tre, 135000, 20000},
      {voce_progressiva_due, 115600, 0},
      {voce_progressiva_uno, 104700, 20000},
  };
  for (const progressiva& p : progressive) {
    EXPECT_EQ(m.tabella[p.voce].inizio, p.posizione) << "record " << p.voce;
    EXPECT_EQ(m.tabella[p.voce].fine, p.valore) << "record " << p.voce;
    EXPECT_EQ(m.tabella[p.voce].posizione, 0) << "record " << p.voce;
  }
}
