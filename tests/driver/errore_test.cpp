/*
 * Checks that messaggio_errore builds the blank-led message and that errore shows it on the
 * console form, returning uscita_errore_box.
 */
#include "driver/errore.h"

#include <gtest/gtest.h>

#include <sstream>

#include "driver/stato_uscita.h"

TEST(ErroreTest, MessageKeepsItsLeadingBlank) {
  EXPECT_EQ(messaggio_errore("1250"), " Errore n. 1250");
}

TEST(ErroreTest, TheBoxShowsItsMessageAndGivesTheStatusTheProgramEndsWith) {
  std::ostringstream schermo;
  auto f = finestra_console(schermo);
  EXPECT_EQ(errore(*f, "1251"), uscita_errore_box);
  EXPECT_EQ(schermo.str(), " Errore n. 1251\n");
}
