/*
 * Tests the naming of the build's binary files. nomi_per joins a scenario and a train into a name
 * for each kind, and genere_da_nome maps a name back to its kind by the longest recognised ending.
 */
#include "driver/nomi_file.h"

#include <gtest/gtest.h>

TEST(NomiFileTest, EachBinaryFileIsToldBackFromTheNameItIsGiven) {
  const struct {
    const char* scenario;
    const char* treno;
  } nomi[] = {{"Alvena_Brisco2", "57291"}, {"Prova", "7"}, {"a.dat", "sim"}, {"", ""}};
  for (const auto& n : nomi) {
    // Every kind in file_del_build must survive the round trip, even when the scenario or train
    // looks like an ending or both are empty.
    const nomi_file f = nomi_per(n.scenario, n.treno);
    for (const file_uscita& u : file_del_build) {
      EXPECT_EQ(genere_da_nome(f.di(u)), u.genere) << f.di(u);
    }
  }
}

TEST(NomiFileTest, NamesAreBuiltByPlainConcatenation) {
  const nomi_file f = nomi_per("Alvena_Brisco2", "57291");
  const struct {
    genere_file g;
    const char* nome;
  } casi[] = {{genere_file::tracciato, "Alvena_Brisco2_linea.dat"},
              {genere_file::tabella, "Alvena_Brisco2_57291.sim"},
              {genere_file::celle, "Alvena_Brisco2_57291.dat"}};
  for (const auto& c : casi) EXPECT_EQ(f.di(c.g), c.nome);
}

TEST(NomiFileTest, TheLongestEndingThatFitsTellsTheKind) {
  const struct {
    const char* nome;
    std::optional<genere_file> genere;
  } casi[] = {
      {"X_linea.dat", genere_file::tracciato},
      {"linea.dat", genere_file::celle},
      {"X_1.dat", genere_file::celle},
      {"X_1.sim", genere_file::tabella},
      {"X_linea.txt", std::nullopt},
      {"X_1.dat.tmpAbc123", std::nullopt},
      {"", std::nullopt},
  };
  // linea.dat lacks the underscore, so _linea.dat does not fit and .dat decides; a temporary
  // suffix after the ending makes the name no known kind.
  for (const auto& c : casi) EXPECT_EQ(genere_da_nome(c.nome), c.genere) << c.nome;
  EXPECT_EQ(code_riconosciute(), "\"_linea.dat\", \".dat\" or \".sim\"");
}
