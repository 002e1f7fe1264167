/*
 * Checks descrizione_guasto's text: the code, the position in metres and the meaning, with the
 * position left out for codes that carry none and for unknown codes.
 */
#include "model/descrizione_guasto.h"

#include <gtest/gtest.h>

TEST(DescrizioneGuastoTest, NamesCodePositionAndMeaning) {
  EXPECT_EQ(descrizione_guasto(16, 2550),
            "fault 16 at 2550 m: signal on a cell that is already taken");
  EXPECT_EQ(descrizione_guasto(13, 0),
            "fault 13 at 0 m: no free cell for a code point through or after a slow-down");
}

TEST(DescrizioneGuastoTest, LeavesOutThePositionOfACodeThatHasNone) {
  EXPECT_EQ(descrizione_guasto(25, 2550),
            "fault 25: run-time failure while reading the source texts");
  EXPECT_EQ(descrizione_guasto(99, 100), "fault 99: unknown fault code");
}
