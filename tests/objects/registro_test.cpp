/*
 * Checks that the kind registry registro_generi agrees with the line and train text descriptions.
 * Each keyword row, each cell type a placement writes and each record kind must belong to exactly
 * one kind. generi_della_riga matches rows by address, so a kind counts a row only when it points
 * at that very row object.
 */
#include "objects/registro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/descrizione_testi.h"

namespace {

// The kinds that list keyword row `riga`.
std::vector<genere_oggetto> generi_della_riga(const descrizione_riga& riga) {
  std::vector<genere_oggetto> r;
  for (const descrizione_genere& d : registro_generi) {
    for (const descrizione_riga* sua : d.righe) {
      if (sua == &riga) r.push_back(d.genere);
    }
  }
  return r;
}

}  // namespace

TEST(RegistroTest, EveryKeywordRowOfBothTextsBelongsToExactlyOneKind) {
  size_t righe = 0;
  for (const descrizione_testo* testo : {&descrizione_linea, &descrizione_treno}) {
    for (const descrizione_sezione& s : testo->sezioni) {
      for (const descrizione_riga& r : s.righe) {
        ++righe;
        const std::vector<genere_oggetto> g = generi_della_riga(r);
        // Stopping here on a miss keeps g[0] below from being read on an empty vector.
        ASSERT_EQ(g.size(), 1u) << r.nome;
        // The cell type the row places is its own kind's.
        if (r.posa.tipo_cella != tipo_vuoto) {
          // genere_della_cella gives null for a type no kind lists, so that is checked before the
          // dereference on the next line.
          ASSERT_NE(genere_della_cella(r.posa.tipo_cella), nullptr) << r.nome;
          EXPECT_EQ(genere_della_cella(r.posa.tipo_cella)->genere, g[0]) << r.nome;
        }
      }
    }
  }
  // And no kind names a row that does not exist.
  size_t nominate = 0;
  for (const descrizione_genere& d : registro_generi) nominate += d.righe.size();
  // Each row is named exactly once, so an equal total also means no kind points at a row outside
  // both texts.
  EXPECT_EQ(nominate, righe);
}

TEST(RegistroTest, EveryCellTypeAPlacementWritesBelongsToExactlyOneKind) {
  for (const tipo_cella& t : tipi_cella) {
    int volte = 0;
    for (const descrizione_genere& d : registro_generi) {
      // The comparison's bool adds 0 or 1.
      for (uint8_t c : d.tipi_cella) volte += c == t.codice;
    }
    // tipo_vuoto must belong to no kind, and every other type to exactly one.
    EXPECT_EQ(volte, t.codice == tipo_vuoto ? 0 : 1) << t.nome;
  }
  EXPECT_EQ(genere_della_cella(tipo_vuoto), nullptr);
  EXPECT_EQ(genere_della_cella(tipo_preavviso_rallentamento)->genere,
            genere_oggetto::rallentamento);
}

TEST(RegistroTest, EveryRecordKindALineFillsBelongsToAKind) {
  for (genere_voce v : {genere_voce::stazione, genere_voce::cartello, genere_voce::progressiva,
                        genere_voce::percorso, genere_voce::scenario, genere_voce::treno}) {
    int volte = 0;
    for (const descrizione_genere& d : registro_generi) {
      for (genere_voce w : d.voci) volte += w == v;
    }
    EXPECT_EQ(volte, 1) << static_cast<int>(v);
  }
}
