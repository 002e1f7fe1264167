#include "driver/errore.h"

#include <gtest/gtest.h>

#include <iostream>

#include "driver/stato_uscita.h"

TEST(ErroreTest, MessageKeepsItsLeadingBlank) {
  EXPECT_EQ(messaggio_errore("1250"), " Errore n. 1250");
}

TEST(ErroreTest, TheBoxEndsTheProgramWithItsStatus) {
  EXPECT_EXIT(
      {
        auto f = finestra_console(std::cerr);
        errore(*f, "1251");
      },
      ::testing::ExitedWithCode(uscita_errore_box), "^ Errore n\\. 1251\n$");
}
