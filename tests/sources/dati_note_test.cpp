/*
 * Checks the notes text that dati_note returns: its 44 lines, a few lines written out in full, the
 * five empty lines between its parts, the indentation of remarks and paragraphs, a limit on line
 * length, and that every byte above ASCII is a single byte from a set of five rather than part of
 * a UTF-8 sequence. Every test splits the text with righe_di.
 */
#include "sources/dati_note.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/righe_testo.h"
#include "support/sequenze_utf8.h"

TEST(DatiNoteTest, FixedLinesStandAsWritten) {
  const auto righe = righe_di(dati_note());
  ASSERT_EQ(righe.size(), 44u);
  const std::vector<std::pair<size_t, std::string>> casi = {
      {0, "               Treno 57291/57290 sul percorso Roma Termini-Terontola-Perugia "},
      {1, "                        (Orario estivo 2000 e inverno 2000/2001)"},
      {3, " Precisazioni sul percorso:"},
      {33, "   Modifica del 20/8/2001"},
      {42, " Buon divertimento"},
  };
  for (const auto& [i, attesa] : casi) EXPECT_EQ(righe[i], attesa) << "line " << i;
}

TEST(DatiNoteTest, EmptyLinesSeparateTheParts) {
  const auto righe = righe_di(dati_note());
  ASSERT_EQ(righe.size(), 44u);
  // Exactly these five lines are empty; any other empty line, or a non-empty line at one of these
  // indexes, fails.
  const std::set<size_t> vuote = {2, 29, 32, 40, 41};
  for (size_t i = 0; i < righe.size(); ++i) {
    EXPECT_EQ(righe[i].empty(), vuote.count(i) == 1) << "line " << i << ": " << righe[i];
  }
}

TEST(DatiNoteTest, RemarksAndParagraphsFollowTheLayout) {
  const auto righe = righe_di(dati_note());
  ASSERT_EQ(righe.size(), 44u);
  // The first line of each of the ten remarks; the others continue them.
  const std::set<size_t> inizi = {4, 5, 7, 10, 15, 18, 22, 24, 25, 27};
  for (size_t i = 4; i <= 28; ++i) {
    const std::string& r = righe[i];
    const std::string attacco = inizi.count(i) == 1 ? " - " : "   ";
    ASSERT_GT(r.size(), 3u) << "line " << i;
    EXPECT_EQ(r.substr(0, 3), attacco) << "line " << i << ": " << r;
    EXPECT_NE(r[3], ' ') << "line " << i << ": " << r;
  }
  // Paragraph lines open with exactly one blank.
  for (size_t i : {30u, 31u, 34u, 35u, 36u, 37u, 38u, 39u, 42u, 43u}) {
    const std::string& r = righe[i];
    ASSERT_GE(r.size(), 2u) << "line " << i;
    EXPECT_EQ(r[0], ' ') << "line " << i << ": " << r;
    EXPECT_NE(r[1], ' ') << "line " << i << ": " << r;
  }
  for (size_t i = 0; i < righe.size(); ++i) {
    // No line may be longer than 98 characters.
    EXPECT_LE(righe[i].size(), 98u) << "line " << i << ": " << righe[i];
  }
}

TEST(DatiNoteTest, AccentedLettersAreSingleBytes) {
  const std::string testo = dati_note();
  // Only the five accented letters stand outside ASCII, each as one byte.
  const std::string accentate = "\xE0\xE8\xE9\xF2\xF9";
  // Each byte at 0x80 or above must be one of the five in accentate.
  for (size_t i = 0; i < testo.size(); ++i) {
    if (static_cast<unsigned char>(testo[i]) >= 0x80) {
      EXPECT_NE(accentate.find(testo[i]), std::string::npos) << "byte at offset " << i;
    }
  }
  EXPECT_NE(testo.find("velocit\xE0"), std::string::npos);
  EXPECT_NE(testo.find("pi\xF9"), std::string::npos);
  // prima_sequenza_utf8 returns npos when the text holds no UTF-8 multibyte sequence.
  EXPECT_EQ(prima_sequenza_utf8(testo), std::string::npos);
  // The same words kept as UTF-8 would be caught.
  EXPECT_NE(prima_sequenza_utf8("velocità"), std::string::npos);
}
