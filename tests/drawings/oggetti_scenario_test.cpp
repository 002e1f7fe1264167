/*
 * Checks the parsing and printing of kilometre stretches, then the objects listed from a test
 * scenario: the stations first, then the described objects in order, their metre ranges and cells,
 * and the title, clock and axis-end texts.
 */
#include "drawings/oggetti_scenario.h"

#include <gtest/gtest.h>

#include "support/scenario_di_prova.h"

namespace {

// Only the table and the cells are carried over from the model; every other field of the compiled
// scenario keeps its default.
scenario_compilato compilato(const modello& m) {
  scenario_compilato s;
  s.tabella = m.tabella;
  s.celle = m.celle;
  return s;
}

}  // namespace

TEST(OggettiScenarioTest, AStretchIsReadFromKmFromToKmTo) {
  struct caso {
    const char* testo;
    std::optional<std::pair<double, double>> metri;
  };
  // Accepted: kilometres with digits on either side of the point and a start below the end, e.g.
  // "104.2-112.8" gives 104200 and 112800 m. Rejected: a lone point, a reversed or empty stretch,
  // a sign, units, spaces, two points, no dash and empty text.
  const caso casi[] = {
      {"104.2-112.8", std::pair{104200.0, 112800.0}},
      {"0-1", std::pair{0.0, 1000.0}},
      {"7-7.05", std::pair{7000.0, 7050.0}},
      {".5-2.", std::pair{500.0, 2000.0}},
      {".-2", std::nullopt},
      {"5-3", std::nullopt},
      {"3-3", std::nullopt},
      {"-1-3", std::nullopt},
      {"1-3km", std::nullopt},
      {"1 - 3", std::nullopt},
      {"1.2.3-4", std::nullopt},
      {"", std::nullopt},
      {"12", std::nullopt},
  };
  for (const caso& c : casi) {
    const std::optional<tratto_metri> t = leggi_tratto_km(c.testo);
    ASSERT_EQ(t.has_value(), c.metri.has_value()) << c.testo;
    if (!t) continue;
    EXPECT_DOUBLE_EQ(t->da, c.metri->first) << c.testo;
    EXPECT_DOUBLE_EQ(t->a, c.metri->second) << c.testo;
    // Round trip: printing a parsed stretch and reading it again gives back the same start.
    EXPECT_EQ(leggi_tratto_km(testo_tratto(*t))->da, t->da) << c.testo;
  }
  // Printing drops trailing zeros: 218000 m becomes "0-218", not "0-218.0".
  EXPECT_EQ(testo_tratto({104200, 112800}), "104.2-112.8");
  EXPECT_EQ(testo_tratto({0, 218000}), "0-218");
}

TEST(OggettiScenarioTest, ObjectsComeLaneByLaneAndReadAsLines) {
  const scenario_compilato s = compilato(scenario_di_prova());
  const std::vector<stazione_scenario> st = stazioni_scenario(s);
  ASSERT_EQ(st.size(), 2u);
  EXPECT_EQ(st[0].cella_fermata, 9);
  EXPECT_EQ(st[1].nome, "CITTÀ BETA");
  const std::vector<oggetto_descritto> o = oggetti_descritti(s, st);
  std::vector<std::string> ordine;
  for (const oggetto_descritto& x : o) ordine.push_back(std::string(x.chiave));
  // The expected order of the objects' keys, station areas first and the code point last.
  EXPECT_EQ(ordine, (std::vector<std::string>{"area_stazione", "area_stazione", "segnale",
                                              "indicatori", "cartello", "codice"}));
  // The code point's cell 46 covers 46 × 50 = 2300 m up to 2349 m.
  EXPECT_EQ(descrizione_in_righe(o[5]),
            "code point at 2300 m: 270\n"
            "position 2300 m, cell 46 (2300 to 2349 m), code value 270");
  // The first station area spans 500 m on each side of metre 0 and has no cell.
  EXPECT_EQ(o[0].da, -500);
  EXPECT_EQ(o[0].a, 500);
  EXPECT_FALSE(o[0].cella.has_value());
  EXPECT_EQ(o[2].cella, 40);
  EXPECT_EQ(o[2].da, 2000);
  EXPECT_EQ(o[2].a, 2050);
  EXPECT_EQ(titolo_scenario("Prova", "123", s), "Prova, train 123: route of 3.0 km");
  // 64200 s is 17 × 3600 + 50 × 60, so "17:50:00".
  EXPECT_EQ(orario_testo(64200), "17:50:00");
  // The axis ends at 3000 m, the same 3.0 km the title gives for the route.
  EXPECT_EQ(fine_asse(s, st), 3000);
}
