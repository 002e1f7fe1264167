/*
 * Checks the slowdown order form that dati_rallentamenti returns: 3283 bytes in 46 lines, all
 * ASCII. It also checks the heading and placeholder lines, a table of 82-character lines with bars
 * at seven fixed columns and 26 empty rows, and the closing list of prescriptions.
 */
#include "sources/dati_rallentamenti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/righe_testo.h"

namespace {

// An empty table row with its bars at the columns listed in sbarre; regola is the rule that closes
// both the column headings and the table.
const std::string riga_vuota =
    " |   |                            |            |          |         |            |";
const std::string regola =
    " |___|____________________________|____________|__________|_________|____________|";

}  // namespace

TEST(DatiRallentamentiTest, HasItsLinesAndBytesWithCrLfAfterEach) {
  const std::string testo = dati_rallentamenti();
  // The byte count, together with the line count, pins every blank in the text.
  EXPECT_EQ(testo.size(), 3283u);
  const auto righe = righe_di(testo);
  ASSERT_EQ(righe.size(), 46u);
  // The text opens with an empty line and ends with the continuation of prescription C.
  EXPECT_EQ(righe.front(), "");
  EXPECT_EQ(righe.back(), "     i giorni esclusi i seguenti:.........");
  // Pure ASCII.
  EXPECT_TRUE(std::all_of(testo.begin(), testo.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

TEST(DatiRallentamentiTest, HeadingAndPlaceholdersStandAsWritten) {
  const auto righe = righe_di(dati_rallentamenti());
  ASSERT_EQ(righe.size(), 46u);
  const std::vector<std::pair<size_t, std::string>> casi = {
      {1, "                               Modulo M. 3"},
      {2, "                           ORDINE DI RALLENTAMENTO"},
      {3, " ________________________________________________________________________________"},
      {4, "  Linea  xxxxxx xxxxxxx"},
      {5, ""},
      {6, "  Si ordina al macchinista del treno xxxxx di effettuare i seguenti rallentamenti"},
      {7, "  _______________________________________________________________________________"},
      {8, " |   |                            |Inizio dopo |          |         |            |"},
      {9, " | N.|      FRA LE STAZIONI       | il cippo   | Velocita'|Lunghezza|Prescrizioni|"},
      {10, " |   |   (o nelle Stazioni di)    |chilometrico|          |   metri | specifiche |"},
      {11, regola},
  };
  for (const auto& [i, attesa] : casi) EXPECT_EQ(righe[i], attesa) << "line " << i;
}

TEST(DatiRallentamentiTest, EveryTableLineHasItsSixCellsOf82CharactersAndTheRowsAreEmpty) {
  const auto righe = righe_di(dati_rallentamenti());
  ASSERT_EQ(righe.size(), 46u);
  // The columns that hold '|' in every table line; a bar at any other column fails. For example,
  // columns 1 and 5 enclose the "N." cell.
  const std::vector<size_t> sbarre = {1, 5, 34, 47, 58, 68, 81};
  for (size_t i = 8; i <= 38; ++i) {
    const std::string& r = righe[i];
    ASSERT_EQ(r.size(), 82u) << "line " << i << ": " << r;
    for (size_t k = 0; k < r.size(); ++k) {
      const bool sbarra = std::find(sbarre.begin(), sbarre.end(), k) != sbarre.end();
      EXPECT_EQ(r[k] == '|', sbarra) << "line " << i << " column " << k << ": " << r;
    }
  }
  for (size_t i = 12; i <= 37; ++i) EXPECT_EQ(righe[i], riga_vuota) << "line " << i;
  EXPECT_EQ(righe[38], regola);
}

TEST(DatiRallentamentiTest, PrescriptionsStandInTheirOrder) {
  const auto righe = righe_di(dati_rallentamenti());
  ASSERT_EQ(righe.size(), 46u);
  // The seven lines from 39 to the end, compared exactly, so their spelling is kept as written.
  const std::vector<std::string> coda(righe.begin() + 39, righe.end());
  EXPECT_EQ(coda, (std::vector<std::string>{
                      "",
                      "              Prescrizioni specifiche",
                      " A - Da rispettare con tutto il treno (per i treni viaggiatori)",
                      " B - Interessa anche la stazione di.......",
                      " D - Rallentamneto N. ... e N. ...  sono contigui",
                      " C - Da rispettare dalle ore ....  alle ore ..... di tutti",
                      "     i giorni esclusi i seguenti:.........",
                  }));
}
