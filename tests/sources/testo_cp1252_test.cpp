/*
 * Checks in_cp1252, which turns UTF-8 text into Windows-1252 bytes and writes one question mark
 * for each character it cannot map or sequence it cannot decode.
 */
#include "sources/testo_cp1252.h"

#include <gtest/gtest.h>

TEST(TestoCp1252Test, AccentedLettersBecomeSingleBytes) {
  EXPECT_EQ(in_cp1252("località è é ò ù"), "localit\xE0 \xE8 \xE9 \xF2 \xF9");
  EXPECT_EQ(in_cp1252("€"), "\x80");
}

TEST(TestoCp1252Test, UnrepresentableAndBrokenSequencesBecomeQuestionMarks) {
  EXPECT_EQ(in_cp1252("a\xE2\x86\x92"
                      "b"),
            "a?b");                                   // an arrow
  EXPECT_EQ(in_cp1252("a\xF0\x9F\x98\x80z"), "a?z");  // outside the plane
  EXPECT_EQ(in_cp1252("a\xFFz"), "a?z");
  // A lead byte cut off by the end of the text also gives one mark.
  EXPECT_EQ(in_cp1252("fine\xC3"), "fine?");
}

TEST(TestoCp1252Test, AsciiPassesUnchanged) {
  EXPECT_EQ(in_cp1252("CITTA` DELLA PIEVE, D'AGLIANO  "), "CITTA` DELLA PIEVE, D'AGLIANO  ");
}
