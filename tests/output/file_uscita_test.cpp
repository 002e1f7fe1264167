#include "output/file_uscita.h"

#include <gtest/gtest.h>

#include "output/file_binari.h"
#include "support/scenario_di_prova.h"

TEST(FileUscitaTest, EachFileDecodesWhatItsEncoderWrites) {
  const modello m = scenario_di_prova();
  for (const file_uscita& f : file_del_build) {
    const std::string byte = in_memoria(f.metti, m);
    modello letto;
    const std::optional<std::string> errore = f.decodifica(byte, letto);
    EXPECT_FALSE(errore) << f.descrizione << ": " << *errore;
    EXPECT_EQ(in_memoria(f.metti, letto), byte) << f.descrizione;
    EXPECT_EQ(&file_di(f.genere), &f);
  }
}

TEST(FileUscitaTest, EachFileRefusesTheBytesOfTheOthers) {
  const modello m = scenario_di_prova();
  for (const file_uscita& f : file_del_build) {
    for (const file_uscita& altro : file_del_build) {
      if (&altro == &f) continue;
      modello letto;
      EXPECT_TRUE(f.decodifica(in_memoria(altro.metti, m), letto))
          << f.descrizione << " took a " << altro.descrizione;
    }
  }
}
