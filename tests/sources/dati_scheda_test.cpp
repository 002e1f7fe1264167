/*
 * Checks the schedule text that dati_scheda returns: 15217 bytes in 200 lines, with four sheets
 * that each have a heading box and a table of 83-character lines with bars at eight fixed columns.
 * Sheets 1 and 2 carry filled rows, while sheets 3 and 4 keep 'x' placeholders and empty rows. It
 * also checks the footnote, the dotted separators, and that exactly one byte lies outside ASCII
 * with no UTF-8 sequence.
 */
#include "sources/dati_scheda.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/righe_testo.h"
#include "support/sequenze_utf8.h"

namespace {

// An empty table row; regola is the rule under the column headings and at each table's end.
const std::string tabella_vuota =
    " |     |     |          |     |                            |                |     |";
const std::string regola =
    " |_____|_____|__________|_____|____________________________|________________|_____|";

}  // namespace

TEST(DatiSchedaTest, HasItsLinesAndBytesWithCrLfAfterEach) {
  const std::string testo = dati_scheda();
  EXPECT_EQ(testo.size(), 15217u);
  const auto righe = righe_di(testo);
  ASSERT_EQ(righe.size(), 200u);
  EXPECT_EQ(righe[0], "");
  EXPECT_EQ(righe[1], "");
  EXPECT_EQ(righe[199], "");
}

TEST(DatiSchedaTest, EveryTableLineHasItsSevenCellsOf83Characters) {
  const auto righe = righe_di(dati_scheda());
  ASSERT_EQ(righe.size(), 200u);
  // Each sheet's table: from its first heading line to its last rule.
  const std::vector<std::pair<size_t, size_t>> tabelle = {
      {13, 47}, {64, 98}, {114, 148}, {164, 198}};
  // Eight bar columns make seven cells; a '|' anywhere else fails.
  const std::vector<size_t> sbarre = {1, 7, 13, 24, 30, 59, 76, 82};
  for (const auto& [prima, ultima] : tabelle) {
    for (size_t i = prima; i <= ultima; ++i) {
      const std::string& r = righe[i];
      ASSERT_EQ(r.size(), 83u) << "line " << i << ": " << r;
      // Column 0 is a blank, so the first bar stands at column 1.
      EXPECT_EQ(r[0], ' ') << "line " << i;
      for (size_t k = 0; k < r.size(); ++k) {
        const bool sbarra = std::find(sbarre.begin(), sbarre.end(), k) != sbarre.end();
        EXPECT_EQ(r[k] == '|', sbarra) << "line " << i << " column " << k << ": " << r;
      }
    }
    // The line just above each table is its top border.
    EXPECT_EQ(righe[prima - 1],
              "  ________________________________________________________________________________");
    EXPECT_EQ(righe[prima + 2], regola);
    EXPECT_EQ(righe[ultima], regola);
  }
}

TEST(DatiSchedaTest, RowsStandAsLaidOut) {
  const auto righe = righe_di(dati_scheda());
  ASSERT_EQ(righe.size(), 200u);
  const std::vector<std::pair<size_t, std::string>> casi = {
      // The three rows quoted with the layout: origin, marked junction, stop.
      {16, " |  30 |     |    0     |  30 | ROMA Termini               |          17.50 |     |"},
      {30, " |  60 |     |  125.200 |  60 |a) Secondo Bivio ORVIETO SUD|      18.29     |     |"},
      {31, " |     |     |  125.750 |     |a) ORVIETO                  |  18.30   18.31 |     |"},
      // A passing time with a recovery margin; both speed columns.
      {18, " |  90 |     |    4.500 |  90 | ROMA Tiburtina             |      17.56     | 0.5 |"},
      {21, " | 250 | 220 |   16.250 | 150 | P.C. SETTEBAGNI            |      18.03     | 0.5 |"},
      // The progressive falls back where the route rejoins the fast line.
      {34, " |     |     |  115.750 |     | Secondo Bivio ORVIETO NORD |      18.37     |     |"},
      {40, " |     |     |  156.200 |     |a) CITTA' DELLA PIEVE       |      18.49     |     |"},
      {42, " |     |     |  176.800 |     |a) P.C. PANICALE-S.FATUCCHIO|      18.59     |     |"},
      // Sheet 1's destination: an arrival only, then two empty rows.
      {44, " |     |     |  194.200 |     |a) TERONTOLA-CORTONA        |  19.11         |     |"},
      {45, tabella_vuota},
      {46, tabella_vuota},
      {47, regola},
      // Sheet 2: origin, destination, the rule right after it.
      {67, " | 120 |     |  194.200 | 120 | TERONTOLA-CORTONA          |          19.23 | 5.0 |"},
      {74, " |     |     |  236.600 |     | PERUGIA                    |  19.51         | 5.0 |"},
      {75, regola},
      {76, tabella_vuota},
      {97, tabella_vuota},
      {98, regola},
  };
  // Each listed row must match exactly, so the right-aligned progressive and the times keep their
  // columns.
  for (const auto& [i, attesa] : casi) EXPECT_EQ(righe[i], attesa) << "line " << i;
}

TEST(DatiSchedaTest, HeadingsCarryTheirSheetsAndThePlaceholdersStay) {
  const auto righe = righe_di(dati_scheda());
  ASSERT_EQ(righe.size(), 200u);
  const std::vector<std::pair<size_t, std::string>> casi = {
      {2, "  ___________________                                               ______________"},
      {3, " |                   |                    SCHEDA  1/4              |              |"},
      {4, " |   TRENO n.57291   |                   da: Roma Termini          |    V250 C    |"},
      {5, " |___________________|                    a: Terontola             |     130%     |"},
      {6, "                                                                   |______________|"},
      {8, " |  CLASSIFICAZIONE  |              |  MASSA BLOCCATA   |       "},
      {9, " |     EUROSTAR      |              |      530T         |"},
      {13, " | Vel.| Vel.| Progr Km |  No |   Localita' di  Servizio   |     Orario     | Rec |"},
      {14, " | Lim.|Marc.|          |  Rs |                            |                |     |"},
      {54, " |                   |                    SCHEDA  2/4              |              |"},
      {55, " |   TRENO n.57290   |                   da: Terontola             |    V250 C    |"},
      {56, " |___________________|                    a: Perugia               |     130%     |"},
      {60, " |     EUROSTAR      |              |      330T         |"},
      {104, " |                   |                    SCHEDA 3/4               |              |"},
      {105, " |   TRENO n.xxxxx   |                   da: xxxxxx                |    Vxxx C    |"},
      {106, " |___________________|                    a: xxxxxx                |     xxx%     |"},
      {109, " |  CLASSIFICAZIONE  |              |  MASSA BLOCCATA   |       "},
      {110, " |        xxx        |              |      xxxT         |"},
      {154, " |                   |                    SCHEDA 4/4               |              |"},
      {155, " |   TRENO n.xxxxx   |                   da: xxxxxx                |    Vxxx C    |"},
      {156, " |___________________|                    a: xxxxxx                |     xxx%     |"},
      {160, " |        xxx        |              |      xxxT         |"},
  };
  // The heading boxes of all four sheets; the blank sheets keep their 'x' placeholders.
  for (const auto& [i, attesa] : casi) EXPECT_EQ(righe[i], attesa) << "line " << i;
  // The blank sheets are all empty rows.
  for (size_t i : {117u, 147u, 167u, 197u}) EXPECT_EQ(righe[i], tabella_vuota) << "line " << i;
}

TEST(DatiSchedaTest, FootnoteAndSeparators) {
  const std::string testo = dati_scheda();
  const auto righe = righe_di(testo);
  ASSERT_EQ(righe.size(), 200u);
  // The footnote holds the one non-ASCII byte in the whole text.
  EXPECT_EQ(righe[49], " a) localit\xE0 di servizio sulla linea LL Roma-Firenze");
  // Dotted separators follow sheet 1 (81 dots) and sheets 2 and 3 (72 dots each).
  EXPECT_EQ(righe[50], std::string(81, '.'));
  EXPECT_EQ(righe[101], std::string(72, '.'));
  EXPECT_EQ(righe[151], std::string(72, '.'));
  // The footnote's letter is the only byte outside ASCII.
  std::string fuori_ascii;
  // Every byte at or above 0x80 is collected, so the result must be that single byte and no other.
  for (char c : testo) {
    if (static_cast<unsigned char>(c) >= 0x80) fuori_ascii += c;
  }
  EXPECT_EQ(fuori_ascii, "\xE0");
  // No UTF-8 multibyte sequence may occur anywhere.
  EXPECT_EQ(prima_sequenza_utf8(testo), std::string::npos);
}
