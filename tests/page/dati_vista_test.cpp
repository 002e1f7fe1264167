#include "page/dati_vista.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "compiler/memo_punto_codice.h"
#include "compiler/memo_rallentamento.h"
#include "support/file_compilati.h"
#include "support/piano_cambiato.h"
#include "support/scenario_di_prova.h"

using nlohmann::json;

namespace {

// The data block of a model, read back from the files its encoders write.
json dati_da_file(const modello& m, const std::vector<std::string>& note = {}) {
  cartella_temporanea c;
  scrivi_compilati(c.percorso(), m);
  const lettura<scenario_compilato> s = carica_scenario(c.percorso(), nomi_per("Prova", "123"));
  if (!s.ok()) {
    ADD_FAILURE() << s.errore();
    return json::object();
  }
  return dati_vista(s.valore(), "Prova, train 123", note);
}

// The value shown beside `nome` in the object's description, in any group.
std::optional<std::string> campo(const json& o, const std::string& nome) {
  for (const json& g : o.at("gruppi")) {
    for (const json& c : g.at("campi")) {
      if (c.at(0) == nome) return c.at(1).get<std::string>();
    }
  }
  return std::nullopt;
}

// The titles of the description's groups, in order.
std::vector<std::string> titoli_gruppi(const json& o) {
  std::vector<std::string> r;
  for (const json& g : o.at("gruppi")) r.push_back(g.value("titolo", ""));
  return r;
}

}  // namespace

TEST(DatiVistaTest, TheBlockCarriesTheRouteTheLanesAndTheLegend) {
  const json d = dati_da_file(scenario_di_prova(), {"a note"});
  EXPECT_EQ(d.at("titolo"), "Prova, train 123");
  EXPECT_EQ(d.at("note"), json::array({"a note"}));
  EXPECT_EQ(d.at("lunghezza"), 3000);
  EXPECT_EQ(d.at("fine_asse"), 3000);
  EXPECT_EQ(d.at("metri_cella"), 50);
  EXPECT_EQ(d.at("celle"), 201);
  std::vector<std::string> corsie;
  for (const json& c : d.at("corsie")) corsie.push_back(c.at("chiave"));
  EXPECT_EQ(corsie, (std::vector<std::string>{"stazioni", "segnali", "cartelli", "rallentamenti",
                                              "codici"}));
  // Every object names a legend entry, which has a colour, a shape and words.
  std::set<std::string> chiavi;
  for (const json& v : d.at("legenda")) {
    chiavi.insert(v.at("chiave"));
    EXPECT_EQ(v.at("colore").get<std::string>().size(), 7u) << v;
    EXPECT_FALSE(v.at("forma").get<std::string>().empty()) << v;
    EXPECT_FALSE(v.at("testo").get<std::string>().empty()) << v;
  }
  for (const char* corsia : {"stazioni", "segnali", "cartelli", "rallentamenti", "codici"}) {
    for (const json& o : d.at(corsia)) EXPECT_EQ(chiavi.count(o.at("chiave")), 1u) << o;
  }
  for (const json& g : d.at("gradini")) EXPECT_EQ(chiavi.count(g.at("chiave")), 1u) << g;
}

TEST(DatiVistaTest, AStationCarriesItsNameStopAreaAndTime) {
  const json d = dati_da_file(scenario_di_prova());
  // The board text of record 80 is no station.
  ASSERT_EQ(d.at("stazioni").size(), 2u);
  const json& a = d.at("stazioni").at(0);
  EXPECT_EQ(a.at("chiave"), "area_stazione");
  EXPECT_EQ(a.at("record"), 1);
  EXPECT_EQ(a.at("nome"), "ALFA");
  EXPECT_EQ(a.at("posizione"), 0);
  EXPECT_EQ(a.at("da"), -500);
  EXPECT_EQ(a.at("a"), 500);
  EXPECT_EQ(a.at("fermata"), 9);
  EXPECT_EQ(a.at("orario"), 64200);
  EXPECT_EQ(a.at("titolo"), "station ALFA (record 1)");
  EXPECT_EQ(campo(a, "area"), "-500 to 500 m");
  EXPECT_EQ(campo(a, "stop cell"), "9 (450 to 499 m)");
  EXPECT_EQ(campo(a, "scheduled time"), "17:50:00");
  const json& b = d.at("stazioni").at(1);
  EXPECT_EQ(b.at("nome"), "CITTÀ BETA");
  EXPECT_EQ(b.at("fermata"), 55);
  EXPECT_EQ(campo(b, "position"), "2500 m");
}

TEST(DatiVistaTest, ASignalCarriesItsTextValuesItsMarkersAndItsCell) {
  const json d = dati_da_file(scenario_di_prova());
  ASSERT_EQ(d.at("segnali").size(), 1u);
  const json& s = d.at("segnali").at(0);
  EXPECT_EQ(s.at("chiave"), "segnale");
  EXPECT_EQ(s.at("cella"), 40);
  // valore_1 21 and valore_4 60: s1 2, d1 1, rapp 6, sx and dx 0; tempo 101.
  EXPECT_EQ(s.at("valori"), (json{{"sx", 0},
                                  {"s1", 2},
                                  {"s2", 0},
                                  {"s3", 0},
                                  {"rapp", 6},
                                  {"dx", 0},
                                  {"d1", 1},
                                  {"d2", 0},
                                  {"d3", 0},
                                  {"tempo", 101}}));
  EXPECT_EQ(s.at("titolo"), "signal at 1950 m");
  EXPECT_EQ(s.at("etichetta"), "0 2 0 0 6 | 0 1 0 0");
  EXPECT_EQ(campo(s, "line position"), "1950 m");
  EXPECT_EQ(campo(s, "s1"), "2");
  EXPECT_EQ(campo(s, "d1"), "1");
  EXPECT_EQ(campo(s, "rapp"), "6");
  EXPECT_EQ(campo(s, "tempo"), "101");
  EXPECT_EQ(campo(s, "valore_4"), "60");
  // The four cells before it that carry its approach markers.
  EXPECT_EQ(campo(s, "cell 38 (1900 to 1949 m)"), "marca 61");
  EXPECT_EQ(campo(s, "cell 32 (1600 to 1649 m)"), "marca 0");
  EXPECT_EQ(titoli_gruppi(s), (std::vector<std::string>{"", "left side", "right side", "",
                                                        "approach markers", "stored in the cell"}));
}

TEST(DatiVistaTest, BoardsCodePointsAndSlowDownsCarryTheirValues) {
  modello m = scenario_di_prova();
  int32_t v = 30, l = 300, f_tt = 2, d_v = 4;
  ASSERT_FALSE(memo_rallentamento(m, 4500, v, l, f_tt, 1, d_v));
  ASSERT_FALSE(memo_punto_codice(m, 2600, 0));
  const json d = dati_da_file(m);

  struct caso {
    const char* corsia;
    const char* chiave;
    int cella;
    const char* titolo;
    const char* etichetta;
  };
  const caso casi[] = {
      {"cartelli", "indicatori", 22, "maximum-speed indicator boards at 1050 m", "1717 1818 0"},
      {"cartelli", "cartello", 30, "name board at 1450 m: (BIVIO)", "(BIVIO)"},
      {"cartelli", "preavviso", 63, "slow-down pre-warning cell 4 of 4", ""},
      {"cartelli", "preavviso", 66, "slow-down pre-warning cell 1 of 4", ""},
      {"cartelli", "avviso", 67, "slow-down warning board in cell 67 (3350 to 3399 m)", "v 30"},
      {"codici", "codice", 46, "code point at 2300 m: 270", "270"},
      {"codici", "codice_nullo", 52, "code point at 2600 m without a code value", "no value"},
  };
  for (const caso& c : casi) {
    const json* trovato = nullptr;
    for (const json& o : d.at(c.corsia)) {
      if (o.at("cella") == c.cella) trovato = &o;
    }
    ASSERT_NE(trovato, nullptr) << c.titolo;
    EXPECT_EQ(trovato->at("chiave"), c.chiave) << c.titolo;
    EXPECT_EQ(trovato->at("titolo"), c.titolo);
    EXPECT_EQ(trovato->at("etichetta"), c.etichetta) << c.titolo;
  }
  EXPECT_EQ(d.at("cartelli").size(), 7u);  // two boards, one warning board, four pre-warning cells
  EXPECT_EQ(campo(d.at("codici").at(0), "code value"), "270");

  // The slow-down from 4500 m over 300 m: start cell 91, end cell 97, its
  // board 24 cells before the start and the four cells before the board.
  ASSERT_EQ(d.at("rallentamenti").size(), 1u);
  const json& r = d.at("rallentamenti").at(0);
  EXPECT_EQ(r.at("chiave"), "rallentamento");
  EXPECT_EQ(r.at("da"), 91 * 50);
  EXPECT_EQ(r.at("a"), 98 * 50);
  EXPECT_EQ(r.at("titolo"), "slow-down from 4500 m, speed 30");
  EXPECT_EQ(campo(r, "start x"), "4500 m");
  EXPECT_EQ(campo(r, "length l"), "300 m");
  EXPECT_EQ(campo(r, "speed v"), "30");
  EXPECT_EQ(campo(r, "f_tt"), "2");
  EXPECT_EQ(campo(r, "d_v"), "4");
  EXPECT_EQ(campo(r, "warning board"), "cell 67 (3350 to 3399 m)");
  EXPECT_EQ(campo(r, "pre-warning cells"), "cells 66, 65, 64, 63");
  // The axis reaches past the route to the slow-down's end.
  EXPECT_EQ(d.at("fine_asse"), 5000);
}

TEST(DatiVistaTest, StepValuesComeAsStretchesInTheirUnitAndAsStored) {
  const json d = dati_da_file(scenario_di_prova());
  ASSERT_EQ(d.at("gradini").size(), 3u);
  const json& pendenza = d.at("gradini").at(0);
  EXPECT_EQ(pendenza.at("chiave"), "pendenza");
  EXPECT_EQ(pendenza.at("campo"), "pendenza");
  EXPECT_EQ(pendenza.at("unita"), "\u2030");
  EXPECT_EQ(pendenza.at("tratti"), json::parse("[[0, 0, 100], [10, -7, 93], [198, -100, 0]]"));
  const json& velocita = d.at("gradini").at(1);
  EXPECT_EQ(velocita.at("titolo"), "speed limit");
  EXPECT_EQ(velocita.at("unita"), "km/h");
  EXPECT_EQ(velocita.at("tratti"), json::parse("[[0, 30, 6], [13, 95, 19], [198, 0, 0]]"));
  const json& aderenza = d.at("gradini").at(2);
  EXPECT_EQ(aderenza.at("tratti"), json::parse("[[0, 3, 3], [198, 0, 0]]"));
}

TEST(DatiVistaTest, ThePlanComesInCentimetreStepsUpToTheAxisEnd) {
  const modello m = scenario_di_prova();
  const json d = dati_da_file(m);
  ASSERT_TRUE(d.at("piano").is_object());
  EXPECT_EQ(d.at("piano").at("ultimo_metro"), 3000);

  // Decoded as the page does, every metre lies within half a centimetre of
  // the plan; the last metres of a plan are empty.
  tracciato_piano t = per_metri(m.tracciato);
  t.metti_doppio(1500, 0, 12345.678);  // a jump no byte step can take
  const std::string b = passi_piano(t, t.ultimo_metro());
  size_t p = 0;
  int vuoti = 0;
  double precedente[2] = {0, 0};
  for (int32_t metro = 0; metro <= t.ultimo_metro(); ++metro) {
    for (int c = 0; c < 2; ++c) {
      ASSERT_LT(p, b.size());
      const int8_t passo = static_cast<int8_t>(b[p++]);
      std::optional<double> v;
      if (passo == -128) {
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k)
          u |= static_cast<uint32_t>(static_cast<uint8_t>(b[p++])) << (8 * k);
        v = static_cast<int32_t>(u);
      } else if (passo != -127) {
        v = precedente[c] + passo;
      }
      if (t.etichetta_di(metro, c) == etichetta::vuoto) {
        EXPECT_FALSE(v.has_value()) << metro;
        ++vuoti;
        continue;
      }
      ASSERT_TRUE(v.has_value()) << metro;
      EXPECT_NEAR(*v / 100, t.valore(metro, c), 0.005) << metro << " " << c;
      precedente[c] = *v;
    }
  }
  EXPECT_EQ(p, b.size());
  EXPECT_EQ(vuoti, 4);  // the last two metres

  // Without a plan file the block says so.
  modello senza = scenario_di_prova();
  senza.j = 0;
  EXPECT_TRUE(dati_da_file(senza).at("piano").is_null());
}

// The readers refuse a plan value that is not finite and a plan of another
// route length; the block is made all the same from a model that has them.
TEST(DatiVistaTest, ExtremeValuesStillMakeABlock) {
  modello m = scenario_di_prova_estremo();
  m.celle[40].valore_4 = -32768;  // a signal no text could pack
  cambia_piano(m, [](tracciato_piano& t) {
    t.metti_doppio(500, 0, 1e300);
    t.metti_doppio(501, 1, std::nan(""));
  });
  scenario_compilato s;
  s.tabella = m.tabella;
  s.celle = m.celle;
  s.tracciato = per_metri(m.tracciato);
  const json d = dati_vista(s, "Prova, train 123", {});
  EXPECT_EQ(d.at("fine_asse"), 2147484000.0);
  EXPECT_EQ(d.at("stazioni").at(0).at("da"), INT32_MIN);
  EXPECT_EQ(campo(d.at("cartelli").at(1), "text"), "");
  EXPECT_EQ(d.at("segnali").at(0).at("valori").at("rapp"), -3277);
  EXPECT_EQ(d.at("piano").at("ultimo_metro"), 10000);
}
