// What the reference says of the values the files keep and of the comment
// rule, tried on the compiler itself: each case is a line compiled alone, or
// a whole small text, and the cells or the fault it leaves.
#include <gtest/gtest.h>

#include <string>

#include "check/sonda.h"
#include "compiler/descrizione_testi.h"
#include "compiler/fonte_testi.h"
#include "compiler/memorizza_dati.h"
#include "compiler/posa_celle.h"
#include "model/campi.h"
#include "model/codici_errore.h"

namespace {

constexpr int32_t lunghezza = 20000;

modello linea(std::string_view righe) {
  return compila_riga(descrizione_linea, 1, righe, lunghezza, false);
}

modello treno(std::string_view righe) {
  return compila_riga(descrizione_treno, 0, righe, lunghezza, false);
}

// The values the object cell of position p packs, read back.
valori_cella oggetto_in(const modello& m, int64_t p) {
  return valori_cella(m.celle[static_cast<size_t>(indice_cella(p, 1.0))]);
}

// The gradient, as written, in force in cell i.
int pendenza_in(const modello& m, size_t i) {
  return m.celle[i].pendenza - 100;
}

// Both texts as given, compiled.
modello compila(std::string linea_testo, std::string treno_testo) {
  modello m;
  m.nome_scenario = "prova";
  m.numero_treno = "1";
  azzera_tabella(m);
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, std::move(linea_testo));
  fonte.metti(testo_sorgente::treno, std::move(treno_testo));
  memorizza_dati(m, fonte);
  return m;
}

}  // namespace

// A board keeps each pair of speeds only as vXs * 20 + nearest(vXd / 5): a d
// speed stands in it unchanged from 0 to 95 in steps of 5, and from 98 on its
// hundreds add to the s speed's twenties, so other pairs give the same bytes.
TEST(ValoriConservatiTest, BoardSpeedsOfTheDGroupStandUnchangedOnlyBelowOneHundred) {
  const valori_cella v =
      oggetto_in(linea("indicatori_vmax, 1050, 140, 160, 250, 1, 95, 97, 100, 0"), 1050);
  EXPECT_EQ(v["vas"], 140);
  EXPECT_EQ(v["vad"], 95);
  EXPECT_EQ(v["vbs"], 160);
  EXPECT_EQ(v["vbd"], 95);
  EXPECT_EQ(v["vcs"], 251);
  EXPECT_EQ(v["vcd"], 0);

  const auto cella_di = [](std::string_view riga) {
    const modello m = linea(riga);
    return m.celle[static_cast<size_t>(indice_cella(1050, 1.0))];
  };
  const cella a = cella_di("indicatori_vmax, 1050, 100, 120, 0, 0, 98, 250, 0, 12");
  EXPECT_EQ(a.valore_1, 2020);
  EXPECT_EQ(a.valore_1, cella_di("indicatori_vmax, 1050, 101, 0, 0, 0, 0, 0, 0, 0").valore_1);
  EXPECT_EQ(a.valore_1, cella_di("indicatori_vmax, 1050, 100, 0, 0, 0, 100, 0, 0, 0").valore_1);
  EXPECT_EQ(a.valore_2, 122 * 20 + 10);
  const valori_cella w(a);
  EXPECT_EQ(w["strisces"], 1);
  EXPECT_EQ(w["strisced"], 2);
}

// The speed limit is kept as its fifth: a multiple of 5 comes back as it is,
// another speed as the nearest multiple.
TEST(ValoriConservatiTest, SpeedLimitsComeBackInStepsOfFive) {
  for (const auto& [scritta, riletta] : {std::pair{95, 95}, {97, 95}, {98, 100}, {1275, 1275}}) {
    const modello m = treno("velocita, 0, " + std::to_string(scritta) + "\r\nvelocita, 500, 0");
    EXPECT_EQ(m.celle[0].velocita * 5, riletta) << scritta;
  }
}

// A signal's time reaches its cell only with sx 2, and 1 to 100 as 101; a
// right-hand digit from 10 on carries into the left-hand one.
TEST(ValoriConservatiTest, ASignalKeepsItsTimeOnlyWithSxTwoAndItsDigitsBelowTen) {
  struct caso {
    const char* riga;
    int tempo;
  };
  for (const caso& c : {caso{"segnale, 2550, 2, 4, 1, 0, 0, 0, 2, 1, 1, 0", 0},
                        caso{"segnale, 2550, 2, 4, 1, 0, 0, 0, 2, 1, 1, 50", 101},
                        caso{"segnale, 2550, 2, 4, 1, 0, 0, 0, 2, 1, 1, 200", 200},
                        caso{"segnale, 2550, 1, 4, 1, 0, 0, 0, 2, 1, 1, 200", 0}}) {
    const modello m = treno(c.riga);
    EXPECT_EQ(m.celle[static_cast<size_t>(indice_cella(2550, 1.0))].tempo, c.tempo) << c.riga;
  }
  const valori_cella v = oggetto_in(treno("segnale, 2550, 2, 4, 1, 0, 0, 0, 12, 1, 1, 0"), 2550);
  EXPECT_EQ(v["s1"], 5);
  EXPECT_EQ(v["d1"], 2);
}

// A row's own values are never comments: the gradient -7 is read as -7.
TEST(ValoriConservatiTest, ANegativeValueInItsPlaceIsThatValue) {
  const modello m = linea("pendenza  , 500    , -7\r\npendenza, 1000, 2");
  EXPECT_EQ(pendenza_in(m, 9), 0);
  EXPECT_EQ(pendenza_in(m, 10), -7);
  EXPECT_EQ(pendenza_in(m, 19), -7);
  EXPECT_EQ(pendenza_in(m, 20), 2);
}

// A negative number where an entry may begin is a comment field: the field
// after it is read in its place, so the entry after it is still taken up.
TEST(ValoriConservatiTest, ANegativeNumberWhereAnEntryMayBeginIsPassedOverAsAComment) {
  const modello m = linea("pendenza, 500, -7, -3\r\npendenza, 1000, 2");
  EXPECT_EQ(m.codice_errore, 0);
  EXPECT_EQ(pendenza_in(m, 10), -7);
  EXPECT_EQ(pendenza_in(m, 20), 2);

  const modello s = treno("numero vetture, 9, -4\r\nsegnale, 2550, 2, 4, 1, 0, 0, 0, 2, 1, 1, 0");
  EXPECT_EQ(s.celle[static_cast<size_t>(indice_cella(2550, 1.0))].tipo, tipo_segnale);
}

// A keyword field that holds '-' is a comment, unless as many comment fields
// as the part passes over come right before it.
TEST(ValoriConservatiTest, AKeywordFieldHoldingADashIsTakenUpOnlyAfterTheCommentsPassedOver) {
  EXPECT_EQ(pendenza_in(linea("x-pendenza, 500, 4"), 10), 0);
  EXPECT_EQ(pendenza_in(linea("- a\r\n- b\r\nx-pendenza, 500, 4"), 10), 4);
  EXPECT_EQ(pendenza_in(linea("- a\r\n-5\r\nx-pendenza, 500, 4"), 10), 4);
  EXPECT_EQ(pendenza_in(linea("- a\r\nx-pendenza, 500, 4"), 10), 0);
}

// In the general part the end of the text does not stop the skipping: two
// comment fields that end the text make it read past the end.
TEST(ValoriConservatiTest, TheGeneralPartFailsWhenItsSkippingReadsPastTheEnd) {
  const std::string treno_testo = "[generale]\r\n[fine]\r\n";
  EXPECT_EQ(
      compila("[generale]\r\nlunghezza percorso, 1000\r\n- a\r\n-5\r\n", treno_testo).codice_errore,
      errore_esecuzione);
  EXPECT_EQ(compila("[generale]\r\nlunghezza percorso, 1000\r\n- a\r\n", treno_testo).codice_errore,
            0);
}
