/*
 * Tests contiene, a substring search that keeps case, and contiene_senza_maiuscole, which ignores
 * letter case. A keyword matches anywhere in the token, an empty keyword always matches, and an
 * empty token holds none of these keywords. "pendenze" does not hold "pendenza", since the whole
 * keyword must appear.
 */
#include "compiler/parole_chiave.h"

#include <gtest/gtest.h>

TEST(ParoleChiaveTest, KeywordsStandAnywhereInTheToken) {
  const struct {
    const char* testo;
    const char* parola;
    bool con_maiuscole;
    bool senza_maiuscole;
  } casi[] = {
      {"lunghezza percorso", "percorso", true, true},
      {"Lunghezza Percorso", "percorso", false, true},
      {"[GENERALE] linea", "[generale]", false, true},
      {"curvaS3", "s", false, true},
      {"progressivatre", "tre", true, true},
      {"Progressiva tre", "progressiva", false, true},
      {"pendenze", "pendenza", false, false},
      {"VELOCITA'", "velocit", false, true},
      {"\xC0VETTURE", "vetture", false, true},
      {"", "x", false, false},
      {"abc", "", true, true},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(contiene(c.testo, c.parola), c.con_maiuscole) << c.testo << " / " << c.parola;
    EXPECT_EQ(contiene_senza_maiuscole(c.testo, c.parola), c.senza_maiuscole)
        << c.testo << " / " << c.parola;
  }
}
