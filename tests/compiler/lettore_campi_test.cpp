/*
 * Exercises lettore_campi, a forward cursor that splits a text into fields at commas and line
 * ends. leggi_testo returns a field with its surrounding blanks dropped. leggi_long, leggi_integer
 * and leggi_byte take the field's leading number. They throw guasto_esecuzione, carrying the text
 * line, when the value exceeds their width or a read goes past the end. riga() reports the line of
 * the last field read, and fine() tells whether any field is left.
 */
#include "compiler/lettore_campi.h"

#include <gtest/gtest.h>

#include "compiler/guasto_esecuzione.h"

TEST(LettoreCampiTest, FieldsEndAtCommasAndLineEndsWithBlanksDropped) {
  lettore_campi l(
      "     \r\n  [GENERALE] \r\nripetizione segnali 9 codici,    4900,    215000\r\n"
      "cartello indicatore, 1050 ,  ( DOPPIO  ) ( BIVIO  )  \r\n");
  // The leading line of blanks reads as one empty field. Blanks inside a field stay, and those
  // around it go.
  EXPECT_EQ(l.leggi_testo(), "");
  EXPECT_EQ(l.leggi_testo(), "[GENERALE]");
  EXPECT_EQ(l.leggi_testo(), "ripetizione segnali 9 codici");
  EXPECT_EQ(l.leggi_long(), 4900);
  EXPECT_EQ(l.leggi_long(), 215000);
  EXPECT_EQ(l.leggi_testo(), "cartello indicatore");
  EXPECT_EQ(l.leggi_long(), 1050);
  EXPECT_FALSE(l.fine());
  EXPECT_EQ(l.leggi_testo(), "( DOPPIO  ) ( BIVIO  )");
  EXPECT_TRUE(l.fine());
}

TEST(LettoreCampiTest, ANumberEndsAtABlankAndTakesOneSeparatorAfterTheBlanks) {
  // A number stops at a blank, so three numbers on one line read in turn without commas. A comma
  // after the blanks is consumed as their separator.
  lettore_campi l("orologio,    17              48            30 \r\nsabbia , 2  ,x");
  EXPECT_EQ(l.leggi_testo(), "orologio");
  EXPECT_EQ(l.leggi_integer(), 17);
  EXPECT_EQ(l.leggi_integer(), 48);
  EXPECT_EQ(l.leggi_integer(), 30);
  EXPECT_EQ(l.riga(), 1);
  EXPECT_EQ(l.leggi_testo(), "sabbia");
  EXPECT_EQ(l.riga(), 2);
  EXPECT_EQ(l.leggi_byte(), 2);
  EXPECT_EQ(l.leggi_testo(), "x");
  EXPECT_TRUE(l.fine());
}

TEST(LettoreCampiTest, EmptyFieldsAndEmptyLinesReadAsZero) {
  // A comma right before a line end leaves one more empty field, and an empty line is a field of
  // its own. The final line end adds none, so fine() holds after "0".
  lettore_campi l("indicatori_vmax,  175000,  ,  ,\r\n\r\n  0\r\n");
  EXPECT_EQ(l.leggi_testo(), "indicatori_vmax");
  EXPECT_EQ(l.leggi_long(), 175000);
  EXPECT_EQ(l.leggi_long(), 0);
  EXPECT_EQ(l.leggi_long(), 0);
  EXPECT_EQ(l.leggi_long(), 0);  // the rest of the first line
  EXPECT_EQ(l.leggi_long(), 0);  // the empty line
  EXPECT_EQ(l.leggi_long(), 0);
  EXPECT_TRUE(l.fine());
}

// The leading number is an optional sign and the digits that follow it, stopping at the first
// other character. No digit, or a blank between the sign and the digit, gives 0.
TEST(LettoreCampiTest, ANumberIsTheFieldsLeadingNumber) {
  const struct {
    const char* testo;
    int32_t atteso;
  } casi[] = {
      {"-7", -7},
      {"+5", 5},
      {"12abc", 12},
      {"abc", 0},
      {"-", 0},
      {"3.7", 3},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"- 5", 0},
  };
  for (const auto& c : casi) {
    lettore_campi l(c.testo);
    EXPECT_EQ(l.leggi_long(), c.atteso) << c.testo;
  }
}

TEST(LettoreCampiTest, ValuesBeyondTheirWidthAreRunTimeFailuresOnTheirLine) {
  const struct {
    const char* testo;
    int larghezza;  // 1 Byte, 2 Integer, 4 Long
    bool guasto;
  } casi[] = {
      {"x\r\n2147483648", 4, true}, {"x\r\n-2147483649", 4, true}, {"x\r\n99999999999", 4, true},
      {"x\r\n255", 1, false},       {"x\r\n256", 1, true},         {"x\r\n-1", 1, true},
      {"x\r\n32767", 2, false},     {"x\r\n-32768", 2, false},     {"x\r\n32768", 2, true},
      {"x\r\n-32769", 2, true},
  };
  for (const auto& c : casi) {
    lettore_campi l(c.testo);
    l.leggi_testo();
    try {
      switch (c.larghezza) {
        case 1:
          l.leggi_byte();
          break;
        case 2:
          l.leggi_integer();
          break;
        default:
          l.leggi_long();
      }
      EXPECT_FALSE(c.guasto) << c.testo;
    } catch (const guasto_esecuzione& g) {
      EXPECT_TRUE(c.guasto) << c.testo;
      EXPECT_EQ(g.riga(), 2) << c.testo;
    }
  }
}

TEST(LettoreCampiTest, TheEndComesWithTheLastFieldAndAReadBeyondItFails) {
  lettore_campi l("a,\r\n\n5");
  EXPECT_EQ(l.leggi_testo(), "a");
  EXPECT_FALSE(l.fine());
  EXPECT_EQ(l.leggi_testo(), "");
  EXPECT_EQ(l.leggi_testo(), "");
  EXPECT_EQ(l.leggi_long(), 5);
  EXPECT_TRUE(l.fine());
  try {
    l.leggi_testo();
    ADD_FAILURE() << "read past the end";
  } catch (const guasto_esecuzione& g) {
    EXPECT_EQ(g.riga(), 3);
    EXPECT_STREQ(g.what(), "read past the end of the text");
  }

  lettore_campi vuoto("");
  EXPECT_TRUE(vuoto.fine());
  EXPECT_THROW(vuoto.leggi_long(), guasto_esecuzione);
}

TEST(LettoreCampiTest, LineEndsMayBeCrLfLoneLfOrLoneCr) {
  // CR LF, a lone LF and a lone CR each end exactly one line.
  lettore_campi l("uno\ndue\r\ntre\rquattro");
  const char* attesi[] = {"uno", "due", "tre", "quattro"};
  int riga = 1;
  for (const char* atteso : attesi) {
    EXPECT_EQ(l.leggi_testo(), atteso);
    EXPECT_EQ(l.riga(), riga++);
  }
  EXPECT_TRUE(l.fine());
}

TEST(LettoreCampiTest, TextKeepsItsSingleByteCharactersAndQuotes) {
  // Bytes above 127, double quotes and apostrophes are kept as they are; only the blanks at the
  // field's ends are dropped.
  lettore_campi l("  CITT\xC0 \"DELLA\" PIEVE  , VELOCITA'\r\n");
  EXPECT_EQ(l.leggi_testo(), "CITT\xC0 \"DELLA\" PIEVE");
  EXPECT_EQ(l.leggi_testo(), "VELOCITA'");
  EXPECT_TRUE(l.fine());
}
