/*
 * Tests the tables that pack text values into grid cells and unpack them again. Most tests place a
 * text line on a fresh 10000 m grid through one of the memo_ functions and read back the cell at a
 * chosen index. They then unpack that cell with spacchetta into named values and place those
 * values again, expecting an equal cell. Small helpers build a posa for each kind of text and
 * compare cells field by field over campi_cella. Further tests check the kind given to each record
 * index, that field and type names are unique, how step values differ from cell content, and that
 * the lists cover every member of voce and cella.
 */
#include "model/campi.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "compiler/memo_indicatori_v_max.h"
#include "compiler/memo_punto_codice.h"
#include "compiler/memo_rallentamento.h"
#include "compiler/memo_segnale.h"
#include "support/griglia.h"

namespace {

using valori = std::map<std::string, int32_t>;

// The values of a text line placed on a fresh grid by its placement.
struct posa {
  // Places the text with the given values and returns the fault it reports; an empty optional
  // means the placement went through. The map is taken by reference, so operator[] inserts 0 for
  // any name the case leaves out.
  std::function<std::optional<guasto>(modello&, valori&)> metti;  // the fault, if any
  int32_t indice;                                                 // the cell to look at
};

// The cell looked at is posizione / 50 + 1, so 2550 m reads cell 52 and 3000 m reads cell 61.
posa segnale(int32_t posizione) {
  return {[posizione](modello& m, valori& v) {
            return memo_segnale(m, posizione, v["sx"], v["s1"], v["s2"], v["s3"], v["rapp"],
                                v["dx"], v["d1"], v["d2"], v["d3"], v["tempo"]);
          },
          posizione / 50 + 1};
}

// Same index rule as a signal: 1050 m reads cell 22 and 16300 m reads cell 327.
posa indicatori(int32_t posizione) {
  return {[posizione](modello& m, valori& v) {
            return memo_indicatori_v_max(m, posizione, v["vas"], v["vbs"], v["vcs"], v["strisces"],
                                         v["vad"], v["vbd"], v["vcd"], v["strisced"]);
          },
          posizione / 50 + 1};
}

// A slow-down starting at 5000 m over 1000 m: cell 77 holds its warning
// board, 101 its start, 121 its end.
posa rallentamento(int32_t indice) {
  // The position is fixed at 5000, so the index alone chooses which of the slow-down's cells is
  // checked.
  return {[](modello& m, valori& v) {
            return memo_rallentamento(m, 5000, v["v"], v["l"], v["f_tt"], v["f_ta"], v["d_v"]);
          },
          indice};
}

// Unlike the other helpers there is no + 1, so a code point at 2300 m is read from cell 46.
posa codice(int32_t posizione) {
  return {
      [posizione](modello& m, valori& v) { return memo_punto_codice(m, posizione, v["valore"]); },
      posizione / 50};
}

// Each call builds its own grid, so cases never see one another's cells. The fault check is EXPECT
// rather than ASSERT, so the cell is still returned when the placement fails.
cella posata(const posa& p, valori v) {
  modello m = griglia(10000);
  EXPECT_FALSE(p.metti(m, v).has_value());
  return m.celle[static_cast<size_t>(p.indice)];
}

// Only fields listed in campi_cella are compared, each as the number numero_di reads from it.
bool uguali(const cella& a, const cella& b) {
  for (const campo_cella& f : campi_cella) {
    if (numero_di(a, f.campo) != numero_di(b, f.campo)) return false;
  }
  return true;
}

}  // namespace

// Each text line is placed, its cell unpacked, and the unpacked values placed
// again: the same cell comes back. Within the ranges the texts keep to, the
// unpacked values are the text's own.
TEST(CampiTest, ACellUnpacksIntoValuesThatPackIntoTheSameCell) {
  // esatto marks texts within the ranges the placement keeps. There, every unpacked value must
  // equal the text's. Otherwise at least one must differ, yet the unpacked values must still
  // rebuild the same cell.
  const struct {
    const char* nome;
    posa p;
    valori testo;
    bool esatto;
  } casi[] = {
      {"signal of the carried texts",
       segnale(2550),
       {{"sx", 2},
        {"s1", 4},
        {"s2", 1},
        {"s3", 0},
        {"rapp", 0},
        {"dx", 0},
        {"d1", 2},
        {"d2", 1},
        {"d3", 1},
        {"tempo", 0}},
       true},
      {"signal with every digit and a time",
       segnale(3000),
       {{"sx", 2},
        {"s1", 9},
        {"s2", 6},
        {"s3", 5},
        {"rapp", 7},
        {"dx", 2},
        {"d1", 8},
        {"d2", 3},
        {"d3", 4},
        {"tempo", 150}},
       true},
      {"signal whose time becomes 101",
       segnale(3000),
       {{"sx", 2},
        {"s1", 1},
        {"s2", 0},
        {"s3", 0},
        {"rapp", 0},
        {"dx", 1},
        {"d1", 0},
        {"d2", 0},
        {"d3", 0},
        {"tempo", 101}},
       true},
      {"signal whose time passes a byte",
       segnale(3000),
       {{"sx", 2},
        {"s1", 5},
        {"s2", 3},
        {"s3", 2},
        {"rapp", 1},
        {"dx", 2},
        {"d1", 7},
        {"d2", 6},
        {"d3", 1},
        {"tempo", 300}},
       true},
      {"signal with values below 0",
       segnale(3000),
       {{"sx", 0},
        {"s1", -3},
        {"s2", -1},
        {"s3", 0},
        {"rapp", -1},
        {"dx", 2},
        {"d1", 4},
        {"d2", 9},
        {"d3", 0},
        {"tempo", 0}},
       true},
      {"signal on the left only: no time",
       segnale(3000),
       {{"sx", 1},
        {"s1", 3},
        {"s2", 0},
        {"s3", 0},
        {"rapp", 2},
        {"dx", 0},
        {"d1", 0},
        {"d2", 0},
        {"d3", 0},
        {"tempo", 0}},
       true},
      {"signal with values beyond a digit",
       segnale(3000),
       {{"sx", 4},
        {"s1", 3},
        {"s2", 12},
        {"s3", 0},
        {"rapp", 1},
        {"dx", 5},
        {"d1", 15},
        {"d2", 0},
        {"d3", 0},
        {"tempo", 0}},
       false},
      {"maximum-speed boards below 100 km/h",
       indicatori(1050),
       {{"vas", 85},
        {"vbs", 90},
        {"vcs", 95},
        {"strisces", 1},
        {"vad", 85},
        {"vbd", 90},
        {"vcd", 95},
        {"strisced", 2}},
       true},
      {"maximum-speed boards up to 250 km/h, alike on both sides",
       indicatori(16300),
       {{"vas", 140},
        {"vbs", 160},
        {"vcs", 250},
        {"strisces", 0},
        {"vad", 140},
        {"vbd", 160},
        {"vcd", 250},
        {"strisced", 0}},
       true},
      {"maximum-speed boards of 100 km/h on the left side alone",
       indicatori(16300),
       {{"vas", 100},
        {"vbs", 110},
        {"vcs", 120},
        {"strisces", 0},
        {"vad", 0},
        {"vbd", 0},
        {"vcd", 0},
        {"strisced", 0}},
       true},
      {"maximum-speed boards off the steps of 5, alike on both sides",
       indicatori(16300),
       {{"vas", 87},
        {"vbs", 93},
        {"vcs", 101},
        {"strisces", 0},
        {"vad", 87},
        {"vbd", 93},
        {"vcd", 101},
        {"strisced", 0}},
       true},
      {"maximum-speed boards of 100 km/h and more, unlike on the two sides",
       indicatori(16300),
       {{"vas", 140},
        {"vbs", 100},
        {"vcs", 250},
        {"strisces", 0},
        {"vad", 100},
        {"vbd", 140},
        {"vcd", 250},
        {"strisced", 0}},
       false},
      {"slow-down warning board",
       rallentamento(77),
       {{"v", 60}, {"l", 1000}, {"f_tt", 2}, {"f_ta", 0}, {"d_v", 3}},
       true},
      {"slow-down start",
       rallentamento(101),
       {{"v", 60}, {"l", 1000}, {"f_tt", 2}, {"f_ta", 0}, {"d_v", 3}},
       true},
      {"slow-down end",
       rallentamento(121),
       {{"v", 30}, {"l", 1000}, {"f_tt", 1}, {"f_ta", 0}, {"d_v", 0}},
       true},
      {"code point", codice(2300), {{"valore", 270}}, true},
      {"code point beyond an Integer", codice(2300), {{"valore", 40000}}, true},
      {"maximum-speed boards below 0",
       indicatori(1050),
       {{"vas", -20},
        {"vbs", 0},
        {"vcs", 5},
        {"strisces", -1},
        {"vad", 40},
        {"vbd", 0},
        {"vcd", 95},
        {"strisced", 3}},
       true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const cella x = posata(c.p, c.testo);
    // Starts from the text, so names the cell does not unpack keep the text's own values when
    // placed again.
    valori di_nuovo = c.testo;
    std::set<std::string> nomi;
    for (const valore_testo& v : spacchetta(x)) {
      // An unpacked name the text never supplied would be ignored by the memo function, so the
      // test stops at once rather than compare a meaningless cell.
      ASSERT_EQ(c.testo.count(v.nome), 1u) << v.nome << " is no value of the text";
      // Each name may be unpacked at most once; a second one would silently overwrite the first in
      // di_nuovo.
      EXPECT_TRUE(nomi.insert(v.nome).second) << v.nome << " unpacked twice";
      di_nuovo[v.nome] = v.valore;
      if (c.esatto) {
        EXPECT_EQ(v.valore, c.testo.at(v.nome)) << v.nome;
      }
    }
    // Every case here packs at least one value, so an empty unpacking means the type's uses were
    // not found.
    EXPECT_FALSE(nomi.empty());
    if (!c.esatto) {
      // If nothing changed, the case would be within the ranges after all and should be marked
      // esatto.
      EXPECT_NE(di_nuovo, c.testo) << "a case beyond the ranges that comes back as it was";
    }
    // The round trip: placing the unpacked values must give a cell equal in every listed field.
    EXPECT_TRUE(uguali(posata(c.p, di_nuovo), x));
  }
}

// A signal's tempo comes back as the cell keeps it, which is the text's only
// when sx is 2 and the time is 0 or above 100.
TEST(CampiTest, ASignalsTimeComesBackAsTheCellKeepsIt) {
  // in_cella is the tempo the cell must hold and the value spacchetta must report.
  const struct {
    const char* nome;
    int32_t sx, tempo, in_cella;
  } casi[] = {
      {"left side 2 keeps its time", 2, 150, 150},
      {"a time of 1 to 100 is kept as 101", 2, 50, 101},
      {"left side 2 without a time", 2, 0, 0},
      {"left side 1 keeps no time", 1, 120, 0},
      {"left side 0 keeps no time", 0, 120, 0},
  };
  for (const auto& c : casi) {
    // Only sx and tempo are given; the placement's operator[] fills every other value with 0.
    const cella x = posata(segnale(3000), {{"sx", c.sx}, {"tempo", c.tempo}});
    EXPECT_EQ(x.tempo, c.in_cella) << c.nome;
    std::optional<int32_t> tempo;
    for (const valore_testo& v : spacchetta(x)) {
      if (std::string(v.nome) == "tempo") tempo = v.valore;
    }
    // Comparing an optional with an int fails on nullopt, so tempo must be unpacked even when the
    // cell holds 0.
    EXPECT_EQ(tempo, c.in_cella) << c.nome;
  }
}

// The signal's sx × 3 + dx stands in its approach markers too, so rapp need
// not be the single digit valore_4 leaves: with the sum taken from a marker,
// valore_4's lighter pieces unpack it, and the values place the same cell and
// the same markers again.
TEST(CampiTest, ASignalsSideValuesComeBackFromItsMarker) {
  // sx × 3 + dx is 1 × 3 + 10 = 13, a side sum that the single-digit split of valore_4 cannot give
  // back as sx 1, dx 10.
  const valori testo{{"sx", 1},  {"s1", 0}, {"s2", 0}, {"s3", 0}, {"rapp", 1},
                     {"dx", 10}, {"d1", 0}, {"d2", 0}, {"d3", 0}, {"tempo", 0}};
  const posa p = segnale(3000);
  modello m = griglia(10000);
  valori v = testo;
  ASSERT_FALSE(p.metti(m, v).has_value());
  const cella& x = m.celle[static_cast<size_t>(p.indice)];
  // The marker two cells before the signal holds the side sum in its tens, so marca / 10 yields
  // 13.
  const int32_t lati = m.celle[static_cast<size_t>(p.indice - 2)].marca / 10;
  EXPECT_EQ(lati, 13);

  const uso_campo* u = uso_di(tipo_segnale, &cella::valore_4);
  ASSERT_NE(u, nullptr);
  valori di_nuovo = testo;
  // rapp is what valore_4 leaves once the side sum is taken away, divided by the weight of the
  // heaviest piece. The lighter pieces then split 13 into sx 4 and dx 1, since 4 × 3 + 1 = 13.
  di_nuovo["rapp"] = (x.valore_4 - lati) / u->pezzi[0].peso;
  for (const valore_testo& w :
       spacchetta_valore(lati, scalare::Integer, std::span(u->pezzi).subspan(1))) {
    di_nuovo[w.nome] = w.valore;
  }
  EXPECT_EQ(di_nuovo["rapp"], 1);
  EXPECT_EQ(di_nuovo["sx"], 4);
  EXPECT_EQ(di_nuovo["dx"], 1);

  // A fresh grid keeps the first placement's cells untouched for comparison. Checking every cell
  // up to ultima_cella covers the markers as well as the signal's own cell.
  modello n = griglia(10000);
  ASSERT_FALSE(p.metti(n, di_nuovo).has_value());
  for (int32_t i = 0; i <= m.ultima_cella; ++i) {
    EXPECT_TRUE(uguali(n.celle[static_cast<size_t>(i)], m.celle[static_cast<size_t>(i)])) << i;
  }
  // Unpacked alone, valore_4 gives a rapp that places the same cell but other
  // markers.
  for (const valore_testo& w : spacchetta(x)) {
    if (std::string(w.nome) == "rapp") {
      EXPECT_EQ(w.valore, 2);
    }
  }
  // Signals have no use of marca, so spacchetta never reads the marker, and the sum must be taken
  // from it by hand as above.
  EXPECT_EQ(uso_di(tipo_segnale, &cella::marca), nullptr);
}

// Types that pack no text value, including the unlisted code 99. Nonzero valore_1 and valore_2
// must still unpack into nothing.
TEST(CampiTest, CellsThatPackNoTextValueUnpackIntoNothing) {
  const int tipi[] = {tipo_vuoto,        tipo_fermata,  tipo_montagna,
                      tipo_codice_nullo, tipo_cartello, 99};
  for (const int tipo : tipi) {
    const cella c{.tipo = static_cast<uint8_t>(tipo), .valore_1 = 17, .valore_2 = 3};
    EXPECT_TRUE(spacchetta(c).empty()) << tipo;
  }
}

// The cases show that index 0 is unused whatever it holds and that the route, scenario and train
// indexes win over content. Elsewhere content decides: a filled record at 1 or 79 is a station and
// a name alone at 80 is board text. An empty record is empty at 40 but a progressive change at 82.
TEST(CampiTest, EachRecordIsOfTheKindItsIndexAndContentSay) {
  voce stazione;
  stazione.posizione = 500;
  stazione.nome = "ALFA";
  voce cartello;
  cartello.nome = "(BIVIO)";
  // A default record, with no name and no position.
  const voce vuota;
  const struct {
    const char* nome;
    int k;
    // Held by reference, so the cases bind to the three locals above without copying them.
    const voce& v;
    genere_voce genere;
    const char* ruolo;
  } casi[] = {
      {"record 0, even filled", 0, stazione, genere_voce::inutilizzata, "unused"},
      {"a station", 1, stazione, genere_voce::stazione, "station"},
      {"a station in the boards' half", 79, stazione, genere_voce::stazione, "station"},
      {"a name alone", 80, cartello, genere_voce::cartello, "name board text"},
      {"nothing", 40, vuota, genere_voce::vuota, "empty"},
      {"a progressive change", 82, vuota, genere_voce::progressiva,
       "kilometric-progressive change"},
      {"the route", voce_percorso, vuota, genere_voce::percorso, "route"},
      {"the scenario", voce_scenario, cartello, genere_voce::scenario, "scenario"},
      {"the train", voce_treno, stazione, genere_voce::treno, "train"},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(genere_di(c.k, c.v), c.genere) << c.nome;
    EXPECT_STREQ(ruolo_voce(c.k, c.v), c.ruolo) << c.nome;
  }
}

TEST(CampiTest, EveryFieldIsNamedOnceAndEveryTypeUsesOnlyFieldsOfTheObject) {
  std::set<std::string> nomi;
  for (const campo_voce& c : campi_voce) EXPECT_TRUE(nomi.insert(c.nome).second) << c.nome;
  nomi.clear();
  for (const campo_cella& c : campi_cella) EXPECT_TRUE(nomi.insert(c.nome).second) << c.nome;

  std::set<int> codici;
  for (const tipo_cella& t : tipi_cella) {
    EXPECT_TRUE(codici.insert(t.codice).second) << int{t.codice};
    EXPECT_STREQ(nome_tipo_cella(t.codice), t.nome);
    for (const uso_campo& u : t.usi) {
      // Uses without a meaning are skipped; they name no field to check.
      if (u.significato == nullptr) continue;
      const campo_cella& f = campo_di(u.campo);
      EXPECT_TRUE(f.campo == u.campo) << t.nome << ": a field that is not in the cell";
      // No type may store its values into a field that holds a step value.
      EXPECT_FALSE(f.gradino) << t.nome << " sets the step value " << f.nome;
      // Pieces must come in strictly falling weight. Starting at 1 << 30 lets the first piece pass
      // with any weight below it, and a null name ends the list.
      int peso = 1 << 30;
      for (const pezzo& p : u.pezzi) {
        if (p.nome == nullptr) break;
        EXPECT_LT(p.peso, peso) << t.nome << ": " << p.nome << " is not lighter than before";
        peso = p.peso;
      }
    }
  }
  // Code 7 belongs to no listed type, so the name falls back to the unknown text.
  EXPECT_STREQ(nome_tipo_cella(7), "unknown type");
}

TEST(CampiTest, StepValuesAreToldApartFromWhatStandsInTheCell) {
  // A cell holding only step values counts as not full.
  const cella gradini{.ambiente = 1, .velocita = 2, .pendenza = 3, .aderenza = 4};
  EXPECT_FALSE(cella_piena(gradini));
  // tipo and marca differ from gradini here, yet the result is true: only the step values are
  // compared.
  EXPECT_TRUE(stessi_gradini(
      gradini,
      {.tipo = 1, .marca = 3, .ambiente = 1, .velocita = 2, .pendenza = 3, .aderenza = 4}));
  const struct {
    const char* nome;
    cella c;
  } piene[] = {{"a type", {.tipo = tipo_montagna}},
               {"a value", {.valore_4 = -1}},
               {"a time", {.tempo = 101}},
               {"a marker", {.marca = 81}}};
  // Any one of a type, a value, a time or a marker makes a cell full.
  for (const auto& p : piene) EXPECT_TRUE(cella_piena(p.c)) << p.nome;
  // The missing aderenza reads as 0 against 4, so the steps differ.
  EXPECT_FALSE(stessi_gradini(gradini, {.ambiente = 1, .velocita = 2, .pendenza = 3}));
  // A stored 19 reads as 95 for velocita, and a stored 93 reads as -7 for pendenza.
  EXPECT_EQ(valore_reale(campo_di(&cella::velocita), 19), 95);
  EXPECT_EQ(valore_reale(campo_di(&cella::pendenza), 93), -7);
}

// A record or a cell given a member that its list lacks no longer binds to as
// many names as the list has fields, and this file stops compiling.
TEST(CampiTest, TheListsNameEveryMemberOfTheRecords) {
  [[maybe_unused]] const auto& [v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13, v14, v15,
                                v16] = voce{};
  static_assert(campi_voce.size() == 16);
  [[maybe_unused]] const auto& [c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11] = cella{};
  static_assert(campi_cella.size() == 11);
  EXPECT_EQ(byte_cella, 15u);
}
