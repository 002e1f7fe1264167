/*
 * Tests timing along a line. velocita_in_vigore turns cells into per-cell speeds, from which
 * tempo_minimo gives the least time over a stretch and corsa_minima gives the fastest run.
 * orario_servizio turns a compiled model into timed stations and the legs between them.
 * controlla_testi_letti and rilievi_orario report timetable findings at the station's line of the
 * train text. The helpers either build raw cells with speed steps and slow-downs, or compile the
 * small hill scenario after rewriting some of its train lines.
 */
#include "orario/orario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/controllo.h"
#include "compiler/compila_scenario.h"
#include "compiler/fonte_testi.h"
#include "orario/rilievi_orario.h"
#include "support/scenario_autore.h"

namespace {

// A stretch of cells at one line speed limit, km/h.
struct gradino_velocita {
  // The step holds from this cell to the end of the grid unless a later step in the list
  // overwrites it, so steps must be listed in ascending order.
  int32_t prima_cella;
  int32_t kmh;
};

// A slow-down as its start and end cells hold it.
struct rallentamento_prova {
  int32_t inizio;
  int32_t fine;
  int16_t v;
};

// A part of a run: metres at km/h.
struct pezzo_corsa {
  double metri;
  int32_t kmh;
};

std::vector<cella> celle_di(const std::vector<gradino_velocita>& gradini,
                            const std::vector<rallentamento_prova>& rallentamenti) {
  std::vector<cella> c(400);
  for (const gradino_velocita& g : gradini) {
    for (size_t i = static_cast<size_t>(g.prima_cella); i < c.size(); ++i) {
      // Speeds are kept in units of 5 km/h: 120 km/h is stored as 24.
      c[i].velocita = static_cast<uint8_t>(g.kmh / 5);
    }
  }
  for (const rallentamento_prova& r : rallentamenti) {
    // Both the start cell and the end cell carry the slow-down speed in valore_1.
    c[static_cast<size_t>(r.inizio)].tipo = tipo_inizio_rallentamento;
    c[static_cast<size_t>(r.inizio)].valore_1 = r.v;
    c[static_cast<size_t>(r.fine)].tipo = tipo_fine_rallentamento;
    c[static_cast<size_t>(r.fine)].valore_1 = r.v;
  }
  return c;
}

double secondi_di(const std::vector<pezzo_corsa>& pezzi) {
  double s = 0;
  // Each part costs its metres over its speed in m/s: 5000 m at 100 km/h is 5000 / 27.78, about
  // 180 s.
  for (const pezzo_corsa& p : pezzi) s += p.metri / (p.kmh / 3.6);
  return s;
}

struct caso_minimo {
  const char* nome;
  std::vector<gradino_velocita> gradini;
  std::vector<rallentamento_prova> rallentamenti;
  double da;
  double a;
  std::vector<pezzo_corsa> atteso;  // the run as it must be timed
  int32_t costosa_kmh;              // the speed of the part that costs the most
};

// In the slow-down case the run splits into 1000 m at 120, 1000 m at 60 and 1500 m at 120. A
// slow-down of 100 under a limit of 80 leaves the limit in force. The step at cell 182 takes
// effect at metre 9100, 25 m after the run starts. The 500 m at a limit of 0, from cell 20 to cell
// 30, are left out of the time.
const caso_minimo casi_minimo[] = {
    {"flat limits", {{0, 100}}, {}, 1000, 6000, {{5000, 100}}, 100},
    {"a slow-down inside the stretch, from its start cell to its end cell",
     {{0, 120}},
     {{40, 59, 60}},
     1000,
     4500,
     {{1000, 120}, {1000, 60}, {1500, 120}},
     60},
    {"a slow-down faster than the limit", {{0, 80}}, {{40, 59, 100}}, 1000, 5000, {{4000, 80}}, 80},
    {"limits changing inside a station's area, the run starting and ending inside cells",
     {{0, 60}, {182, 120}},
     {},
     9075,
     10030,
     {{25, 60}, {930, 120}},
     120},
    {"a limit of 0, which costs no time",
     {{0, 90}, {20, 0}, {30, 90}},
     {},
     500,
     2000,
     {{500, 90}, {500, 90}},
     90},
};

}  // namespace

TEST(OrarioTest, TheLeastTimeRunsEachMetreAtTheSpeedInForceThere) {
  for (const caso_minimo& c : casi_minimo) {
    SCOPED_TRACE(c.nome);
    const std::vector<int32_t> v = velocita_in_vigore(celle_di(c.gradini, c.rallentamenti));
    const percorrenza_minima p = tempo_minimo(v, c.da, c.a);
    EXPECT_NEAR(p.secondi, secondi_di(c.atteso), 1e-6);
    // In the slow-down case the 1000 m at 60 km/h take 60 s, against 45 s for the 1500 m at 120,
    // so 60 is the costliest speed.
    EXPECT_EQ(p.costoso.velocita, c.costosa_kmh);
    // The fastest run ends where the least time does.
    const std::vector<punto_corsa> corsa = corsa_minima(v, c.da, c.a);
    // The fastest run must start at da, end at a, and reach its end at the least time.
    EXPECT_EQ(corsa.front().metro, c.da);
    EXPECT_EQ(corsa.back().metro, c.a);
    EXPECT_NEAR(corsa.back().secondi, p.secondi, 1e-6);
  }
}

namespace {

// Compiles the hill line text together with the given train text, both from memory, and keeps only
// the model.
modello compila_collina(const righe_autore& treno) {
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, testo_autore(linea_collina()));
  fonte.metti(testo_sorgente::treno, testo_autore(treno));
  return compila_scenario({nome_collina, treno_collina, 1}, fonte).m;
}

// The three stations' lines of the small scenario.
constexpr int riga_casale = 14, riga_colle = 15, riga_valle = 16;

std::string stazione_con_orario(int riga, const std::string& orario) {
  const std::string r = treno_collina_righe().at(riga - 1);
  // The time is the three fields before the name.
  size_t fine = r.rfind(',');
  size_t inizio = fine;
  for (int campi = 0; campi < 3; ++campi) inizio = r.rfind(',', inizio - 1);
  return r.substr(0, inizio) + ", " + orario + r.substr(fine);
}

struct caso_servizio {
  const char* nome;
  std::vector<std::pair<int, std::string>> orari;           // line, "h, m, s"
  std::vector<std::pair<std::string, std::string>> tratte;  // from, to
  bool mezzanotte;
  bool indietro;
};

// A station with a time of 0, or a time outside the day, drops out, so the only leg joins CASALE
// to VALLE directly.
const caso_servizio casi_servizio[] = {
    {"every station timed", {}, {{"CASALE", "COLLE ALTO"}, {"COLLE ALTO", "VALLE"}}, false, false},
    {"a time of 0 means no time", {{riga_colle, "0, 0, 0"}}, {{"CASALE", "VALLE"}}, false, false},
    {"a time outside the day is no time either",
     {{riga_colle, "25, 70, 0"}},
     {{"CASALE", "VALLE"}},
     false,
     false},
    {"a time going backwards",
     {{riga_valle, "8, 20, 0"}},
     {{"CASALE", "COLLE ALTO"}, {"COLLE ALTO", "VALLE"}},
     false,
     true},
    {"a service past midnight",
     {{riga_casale, "23, 55, 0"}, {riga_colle, "0, 4, 0"}, {riga_valle, "0, 16, 0"}},
     {{"CASALE", "COLLE ALTO"}, {"COLLE ALTO", "VALLE"}},
     true,
     false},
};

}  // namespace

TEST(OrarioTest, TheServiceIsTimedBetweenConsecutiveStationsThatCarryATime) {
  for (const caso_servizio& c : casi_servizio) {
    SCOPED_TRACE(c.nome);
    righe_autore treno = treno_collina_righe();
    for (const auto& [riga, orario] : c.orari)
      treno.at(riga - 1) = stazione_con_orario(riga, orario);
    const modello m = compila_collina(treno);
    const servizio_orario s = orario_servizio(m.tabella, m.celle);
    std::vector<std::pair<std::string, std::string>> tratte;
    for (const tratta_orario& t : s.tratte) {
      tratte.emplace_back(s.fermate[t.da].nome, s.fermate[t.a].nome);
      EXPECT_EQ(t.distanza, s.fermate[t.a].metro - s.fermate[t.da].metro);
      // The midnight case expects no negative previsto, so orario_corsa must count on past the day
      // for times after midnight. orario, by contrast, stays the record's own value, as the next
      // test checks.
      EXPECT_EQ(t.previsto, *s.fermate[t.a].orario_corsa - *s.fermate[t.da].orario_corsa);
      EXPECT_GT(t.minimo.secondi, 0);
    }
    EXPECT_EQ(tratte, c.tratte);
    bool mezzanotte = false, indietro = false;
    for (const tratta_orario& t : s.tratte) {
      mezzanotte = mezzanotte || t.mezzanotte;
      // A leg counts as going backwards only when its scheduled time is negative.
      indietro = indietro || t.previsto < 0;
    }
    EXPECT_EQ(mezzanotte, c.mezzanotte);
    EXPECT_EQ(indietro, c.indietro);
  }
}

TEST(OrarioTest, AStationsTimeHoldsAtItsPosition) {
  const modello m = compila_collina(treno_collina_righe());
  const servizio_orario s = orario_servizio(m.tabella, m.celle);
  ASSERT_FALSE(s.fermate.empty());
  for (const fermata_orario& f : s.fermate) {
    // f.voce is the index of the table record the station was read from.
    EXPECT_EQ(f.metro, m.tabella.at(static_cast<size_t>(f.voce)).posizione) << f.nome;
    EXPECT_EQ(f.orario, m.tabella.at(static_cast<size_t>(f.voce)).orario) << f.nome;
  }
}

namespace {

struct caso_rilievo {
  const char* nome;
  std::vector<std::pair<int, std::string>> righe;  // line, its new text
  int riga;                                        // where the finding stands
  gravita g;
  const char* parola;  // a word of what it says
};

// The too-soon and backwards cases are errors. A repeated name is a warning at the repeating line.
// Passing midnight is a note at COLLE ALTO, the first station timed after midnight.
const caso_rilievo casi_rilievo[] = {
    {"a station scheduled sooner than the speeds allow",
     {{riga_colle, stazione_con_orario(riga_colle, "8, 17, 0")}},
     riga_colle,
     gravita::errore,
     "need at least"},
    {"a time going backwards",
     {{riga_valle, stazione_con_orario(riga_valle, "8, 20, 0")}},
     riga_valle,
     gravita::errore,
     "before 'COLLE ALTO'"},
    {"the same station name twice",
     {{riga_valle, "stazione, 19500, 2, 800, 0, 0, 0, 1, 1, 0, 2, 1, 1, 0, 8, 36, 0, CASALE"}},
     riga_valle,
     gravita::avviso,
     "already the name"},
    {"a service past midnight",
     {{riga_casale, stazione_con_orario(riga_casale, "23, 55, 0")},
      {riga_colle, stazione_con_orario(riga_colle, "0, 4, 0")},
      {riga_valle, stazione_con_orario(riga_valle, "0, 16, 0")}},
     riga_colle,
     gravita::nota,
     "passes midnight"},
};

}  // namespace

TEST(OrarioTest, ATimetableFindingStandsAtItsStationsLine) {
  for (const caso_rilievo& c : casi_rilievo) {
    SCOPED_TRACE(c.nome);
    righe_autore treno = treno_collina_righe();
    for (const auto& [riga, testo] : c.righe) treno.at(riga - 1) = testo;
    const std::vector<rilievo> r =
        controlla_testi_letti({"L.txt", testo_autore(linea_collina())},
                              {"S.txt", testo_autore(treno)}, nome_collina, treno_collina);
    // Exactly one finding must come; when the count is wrong, the first finding is printed to show
    // what came instead.
    ASSERT_EQ(r.size(), 1u) << (r.empty() ? "" : riga_rilievo(r[0]));
    EXPECT_EQ(r[0].file, "S.txt");
    EXPECT_EQ(r[0].riga, c.riga);
    // Each finding stands at column 1 of its station's line.
    EXPECT_EQ(r[0].colonna, 1);
    EXPECT_EQ(r[0].g, c.g);
    EXPECT_NE(riga_rilievo(r[0]).find(c.parola), std::string::npos) << riga_rilievo(r[0]);
  }
}

TEST(OrarioTest, AStationBeforeTheOneBeforeItAlongTheRouteIsAnErrorAtItsLine) {
  modello m = compila_collina(treno_collina_righe());
  // The compiler refuses such a service outright; the model here is made so
  // that the finding is seen on its own.
  std::swap(m.tabella[2].posizione, m.tabella[3].posizione);
  // One place per station, in route order, so rilievi_orario can tie each finding to its line.
  const std::vector<luogo_stazione> l = {
      {"S.txt", riga_casale, 1}, {"S.txt", riga_colle, 1}, {"S.txt", riga_valle, 1}};
  bool trovato = false;
  for (const rilievo& r : rilievi_orario(m, l)) {
    // The swap may bring other findings; only the error naming COLLE ALTO is checked.
    if (r.g != gravita::errore || r.cosa.find("before 'COLLE ALTO'") == std::string::npos) continue;
    EXPECT_EQ(r.riga, riga_valle) << riga_rilievo(r);
    trovato = true;
  }
  EXPECT_TRUE(trovato);
}
