#include "driver/avvio.h"

#include <gtest/gtest.h>

#include <sstream>

#include "driver/nomi_file.h"
#include "driver/stato_uscita.h"
#include "sources/dati_linea.h"
#include "support/cartella_temporanea.h"

TEST(AvvioTest, AServiceTextThatCannotBeWrittenStopsTheRunAfterTheLineText) {
  cartella_temporanea c;
  const nomi_file nomi = nomi_per(scenario_portato, treno_portato);
  std::filesystem::create_directory(c / nomi.treno_txt);
  std::ostringstream schermo;
  const esito_avvio e = avvio(*finestra_console(schermo), c.percorso());
  EXPECT_EQ(e.stato, uscita_file_non_scritto);
  EXPECT_NE(e.messaggio.find((c / nomi.treno_txt).string() + ": "), std::string::npos)
      << e.messaggio;
  EXPECT_EQ(leggi_tutto(c / nomi.linea_txt), dati_linea());
  EXPECT_EQ(elenco(c.percorso()), "Alvena_Brisco2_57291-.txt\nAlvena_Brisco2_linea.txt\n");
}

TEST(AvvioTest, ACompleteRunCompilesBothTextsAndLeavesTheDocumentsAndTheBinaryFiles) {
  cartella_temporanea c;
  std::ostringstream schermo;
  const esito_avvio e = avvio(*finestra_console(schermo), c.percorso());
  EXPECT_EQ(e.stato, uscita_riuscita) << e.messaggio;
  EXPECT_EQ(elenco(c.percorso()),
            "Alvena_Brisco2_57291.dat\n"
            "Alvena_Brisco2_57291.sim\n"
            "Alvena_Brisco2_57291_note.txt\n"
            "Alvena_Brisco2_57291_rallentamenti.txt\n"
            "Alvena_Brisco2_57291_scheda_treno.txt\n"
            "Alvena_Brisco2_linea.dat\n");
  // 15 bytes for each cell 0 to 4480, and the plan of metres 0 to 224000 as
  // tagged values (docs/formati.md).
  EXPECT_EQ(std::filesystem::file_size(c / "Alvena_Brisco2_57291.dat"), 15u * 4481u);
  EXPECT_EQ(std::filesystem::file_size(c / "Alvena_Brisco2_linea.dat"), 20u * 224000u - 36u);
}
