/*
 * Checks testo_da_righe: rows up to the first one exactly equal to fine_tabella, each ended by CR
 * LF, with à becoming byte 0xE0; a change of case or a trailing blank keeps a row from matching.
 */
#include "sources/tabella_righe.h"

#include <gtest/gtest.h>

TEST(TabellaRigheTest, StopsAtTheEndMarkerAndEndsEveryLineWithCrLf) {
  tabella_righe r{};
  r[0] = "     ";
  r[1] = "";
  r[2] = "città";
  r[3] = fine_tabella;
  r[4] = "mai scritta";
  EXPECT_EQ(testo_da_righe(r), "     \r\n\r\ncitt\xE0\r\n");
}

TEST(TabellaRigheTest, TheMarkerIsComparedExactly) {
  tabella_righe r{};
  r[0] = "Riferimento fine del file";
  r[1] = "riferimento fine del file ";
  r[2] = fine_tabella;
  EXPECT_EQ(testo_da_righe(r), "Riferimento fine del file\r\nriferimento fine del file \r\n");
}
