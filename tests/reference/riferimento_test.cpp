/*
 * Checks the keyword reference that `riferimento_testi` builds from the line and train
 * descriptions. The committed `docs/testi.md` must equal it. Every keyword, example and field must
 * appear in its fixed format, and the worked examples must appear word for word.
 */
#include "reference/riferimento.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "compiler/descrizione_testi.h"
#include "support/cartella_temporanea.h"

namespace {

// Resolved under `CARTELLA_SORGENTI`, so the test reads the committed file itself.
const std::filesystem::path documento = std::filesystem::path(CARTELLA_SORGENTI) / "docs/testi.md";

}  // namespace

// The reference is written from the keyword descriptions; the committed file
// must be what they give today. AGGIORNA_RIFERIMENTO=1 writes it again.
TEST(RiferimentoTest, TheReferenceInDocsIsWhatTheKeywordDescriptionsGive) {
  const std::string atteso = riferimento_testi();
  // When the variable is set the file is rewritten first, so the comparison then passes.
  if (std::getenv("AGGIORNA_RIFERIMENTO") != nullptr) scrivi_tutto(documento, atteso);
  // `EXPECT_TRUE` on `==` keeps the failure to the message, since `EXPECT_EQ` would print both
  // whole documents.
  EXPECT_TRUE(leggi_tutto(documento) == atteso)
      << documento.string()
      << " differs from the keyword descriptions; write it again with\n"
         "    AGGIORNA_RIFERIMENTO=1 build/bin/prove --gtest_filter='RiferimentoTest.*'\n"
         "and review the difference.";
}

TEST(RiferimentoTest, EveryKeywordAndEveryValueIsInTheReference) {
  const std::string r = riferimento_testi();
  for (const descrizione_testo* d : {&descrizione_linea, &descrizione_treno}) {
    for (const descrizione_sezione& s : d->sezioni) {
      for (const descrizione_riga& riga : s.righe) {
        // Each keyword needs its heading, its example indented six spaces, and each field as a
        // table cell.
        EXPECT_NE(
            r.find("#### " + std::string(riga.nome) + ": `" + std::string(riga.scritta) + "`"),
            std::string::npos)
            << riga.nome;
        EXPECT_NE(r.find("      " + std::string(riga.esempio) + "\n"), std::string::npos)
            << riga.nome;
        for (const descrizione_campo& c : riga.campi) {
          EXPECT_NE(r.find("| `" + std::string(c.nome) + "` |"), std::string::npos)
              << riga.nome << " " << c.nome;
        }
      }
    }
  }
}

// The worked examples are the compiler's own numbers.
TEST(RiferimentoTest, TheWorkedExamplesGiveTheCellsTheRulesGive) {
  const std::string r = riferimento_testi();
  for (const char* frase : {
           "p = 2550 gives nearest(52) = 52, p = 1075 gives nearest(22.5) = 22 and p = 1125 gives "
           "nearest(23.5) = 24",
           "The example's position 2550: nearest(2550 / 50 + 1) = nearest(52) = cell 52 (metres "
           "2600 to 2649).",
           "The example's area runs from -500 to 500 m; its stop cell is nearest(500 / 50 - 1) = "
           "cell 9 (metres 450 to 499).",
           "`valore_1` 42, `valore_2` 11, `valore_3` 1, `valore_4` 6, `tempo` 0; `marca` 61 in "
           "cell 50, 62 in cell 48, 63 in cell 46, 64 in cell 44.",
           "The example sizes the grid to cells 0 to nearest(224000 / 50) = 4480.",
       }) {
    EXPECT_NE(r.find(frase), std::string::npos) << frase;
  }
}
