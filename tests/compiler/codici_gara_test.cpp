#include "compiler/codici_gara.h"

#include <gtest/gtest.h>

#include <string>

#include "compiler/completamento.h"

namespace {

modello nominato(const std::string& treno, const std::string& scenario) {
  modello m;
  m.tabella[voce_treno].nome = treno;
  m.tabella[voce_scenario].nome = scenario;
  return m;
}

}  // namespace

TEST(CodiciGaraTest, SumsOverTheFirstTwentyFiveCharacters) {
  struct caso {
    std::string treno;
    std::string scenario;
    std::string lavoro;
    int16_t og;
    int32_t st;
  };
  const caso casi[] = {
      {"12345", "abcdefghijklmnopqrst", "12345abcdefghijklmnopqrst", 2385, 34455},
      {"12345", "ABCDEFGHIJKLMNOPQRST", "12345abcdefghijklmnopqrst", 2385, 34455},
      // Longer names: the filler plays no part and the rest is dropped.
      {"12345", "abcdefghijklmnopqrstUVWXYZ", "12345abcdefghijklmnopqrst", 2385, 34455},
      // Shorter names take the rest from the start of the filler.
      {"57291", "Alvena_Brisco2", "57291alvena_brisco2zzyyxx", 2408, 34527},
      {"", "", "zzyyxxwwvvuuttssrrqqppoon", 2906, 37128},
  };
  for (const caso& k : casi) {
    modello m = nominato(k.treno, k.scenario);
    EXPECT_EQ(codice_gara_og(m), k.og) << k.scenario;
    EXPECT_EQ(m.riga_letta, k.lavoro);
    m.riga_letta.clear();
    EXPECT_EQ(codice_gara_st(m), k.st) << k.scenario;
    EXPECT_EQ(m.riga_letta, k.lavoro);
  }
}

TEST(CodiciGaraTest, LowersTheCodePageCapitalsAndKeepsEveryOtherByte) {
  // A grave, S caron, OE, Z caron, Y diaeresis, then the multiplication sign,
  // a euro sign and a digit, which have no lower case.
  modello capitali = nominato("1",
                              "\xC0\x8A\x8C\x8E\x9F\xDE\xD7\x80"
                              "9");
  modello minuscole = nominato("1",
                               "\xE0\x9A\x9C\x9E\xFF\xFE\xD7\x80"
                               "9");
  EXPECT_EQ(codice_gara_st(capitali), codice_gara_st(minuscole));
  EXPECT_EQ(capitali.riga_letta, minuscole.riga_letta);
  EXPECT_EQ(capitali.riga_letta.substr(0, 10),
            "1\xE0\x9A\x9C\x9E\xFF\xFE\xD7\x80"
            "9");
  // Codes run 0 to 255: a byte above 127 counts as itself, not negative.
  modello alto = nominato("", "\xFF");
  EXPECT_EQ(codice_gara_og(alto), 255 + 2906 - 'n');
}

TEST(CodiciGaraTest, StampsMarkersAndCodesIntoEmptySlots) {
  modello m = nominato("12345", "abcdefghijklmnopqrst");
  dimensiona(m, 0);
  EXPECT_EQ(timbra_codici_gara(m), 0);
  EXPECT_EQ(m.tabella[voce_scenario].d2_a, 610);
  EXPECT_EQ(m.tabella[voce_scenario].orario, 34455);
  EXPECT_EQ(m.celle[1].valore_1, 5121);
  EXPECT_EQ(m.celle[1].valore_2, 2385);
}

TEST(CodiciGaraTest, AFullSlotStopsTheStampingWhereItIsFound) {
  struct caso {
    int16_t d2_a;
    int16_t valore_1;
    int32_t orario;
    int16_t valore_2;
    int32_t numero;
    bool marcatori_timbrati;
  };
  const caso casi[] = {
      {0, 15, 0, 0, 1250, false},
      {3, 0, 0, 0, 1250, false},
      {0, 0, 0, 20, 1251, true},
      {0, 0, 7, 0, 1251, true},
  };
  for (const caso& k : casi) {
    modello m = nominato("12345", "abcdefghijklmnopqrst");
    dimensiona(m, 0);
    m.tabella[voce_scenario].d2_a = k.d2_a;
    m.celle[1].valore_1 = k.valore_1;
    m.tabella[voce_scenario].orario = k.orario;
    m.celle[1].valore_2 = k.valore_2;
    EXPECT_EQ(timbra_codici_gara(m), k.numero);
    EXPECT_EQ(m.tabella[voce_scenario].d2_a, k.marcatori_timbrati ? 610 : k.d2_a);
    EXPECT_EQ(m.celle[1].valore_1, k.marcatori_timbrati ? 5121 : k.valore_1);
    // The codes are never stamped.
    EXPECT_EQ(m.tabella[voce_scenario].orario, k.orario);
    EXPECT_EQ(m.celle[1].valore_2, k.valore_2);
  }
}

// A slow-down start at cell 8 with cells 3 and 2 taken has its first window
// filled in cell 1: the stamping then finds the marker slot taken.
TEST(CodiciGaraTest, ACodeThePassPutIntoCellOneStopsTheStamping) {
  modello m = nominato("57291", "Alvena_Brisco2");
  dimensiona(m, 0);
  m.celle[8].tipo = tipo_inizio_rallentamento;
  m.celle[8].valore_1 = 120;
  m.celle[30].tipo = tipo_fine_rallentamento;
  m.celle[3].tipo = tipo_segnale;
  m.celle[2].tipo = tipo_indicatori_v_max;
  completa_codici(m);
  ASSERT_EQ(m.celle[1].tipo, tipo_codice);
  EXPECT_EQ(timbra_codici_gara(m), 1250);
}
