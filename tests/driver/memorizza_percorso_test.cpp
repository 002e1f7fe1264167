#include "driver/memorizza_percorso.h"

#include <gtest/gtest.h>

#include "support/cartella_temporanea.h"

namespace {

modello modello_nominato() {
  modello m;
  m.nome_scenario = "Alvena_Brisco2";
  m.numero_treno = "57291";
  return m;
}

}  // namespace

TEST(MemorizzaPercorsoTest, AnUnsizedGridWritesNoBinaryFile) {
  cartella_temporanea c;
  modello m = modello_nominato();
  fonte_in_memoria fonte;
  const esito_build b = memorizza_percorso(m, 1, fonte, c.percorso());
  EXPECT_EQ(b.come, esito_build::fine::griglia_assente);
  EXPECT_EQ(elenco(c.percorso()), "");
}

TEST(MemorizzaPercorsoTest, AFailedWriteNamesTheFileAndStops) {
  cartella_temporanea c;
  std::filesystem::create_directory(c / "Alvena_Brisco2_57291.sim");
  modello m = modello_nominato();
  dimensiona(m, 0);
  fonte_in_memoria fonte;
  const esito_build b = memorizza_percorso(m, 0, fonte, c.percorso());
  ASSERT_EQ(b.come, esito_build::fine::file_non_scritto);
  EXPECT_EQ(b.messaggio.rfind((c / "Alvena_Brisco2_57291.sim").string() + ": ", 0), 0u);
  // The cell file comes after the table file and is not written.
  EXPECT_FALSE(std::filesystem::exists(c / "Alvena_Brisco2_57291.dat"));
}
