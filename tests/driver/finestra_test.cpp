#include "driver/finestra.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "driver/errore.h"
#include "driver/stato_uscita.h"

TEST(FinestraTest, TheConsoleFormWritesTheLabelAndTheMessage) {
  std::ostringstream uscita;
  auto f = finestra_console(uscita);
  f->mostra();
  f->mostra_errore(" Errore n. 1250");
  // The program writes a stopping failure on standard error itself.
  f->mostra_arresto("X.sim: Is a directory");
  f->chiudi();
  EXPECT_EQ(uscita.str(), "Attendere\n Errore n. 1250\n");
}

// Without a reachable display the program keeps the console form and never
// waits for input: the box is a line on standard error and the program ends.
TEST(FinestraTest, WithoutADisplayTheConsoleFormIsChosen) {
  for (const char* display : {static_cast<const char*>(nullptr), "", ":65000"}) {
    SCOPED_TRACE(display == nullptr ? "DISPLAY unset" : display);
    EXPECT_EXIT(
        {
          if (display == nullptr)
            ::unsetenv("DISPLAY");
          else
            ::setenv("DISPLAY", display, 1);
          auto f = apri_finestra();
          f->mostra();
          std::exit(errore(*f, "1251"));
        },
        ::testing::ExitedWithCode(uscita_errore_box), "^Attendere\n Errore n\\. 1251\n$");
  }
}
