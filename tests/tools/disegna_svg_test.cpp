#include "disegna_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "driver/stato_uscita.h"
#include "output/file_binari.h"
#include "support/cartella_temporanea.h"
#include "support/scenario_di_prova.h"

namespace {

scenario_compilato compilato(const modello& m) {
  scenario_compilato s;
  s.tabella = m.tabella;
  s.celle = m.celle;
  s.tracciato = m.tracciato;
  return s;
}

// The value of the first attribute `nome` after `da` in the document.
std::string attributo_dopo(const std::string& svg, const std::string& da, const std::string& nome) {
  const size_t inizio = svg.find(da);
  if (inizio == std::string::npos) return "";
  const std::string chiave = " " + nome + "=\"";
  const size_t p = svg.find(chiave, inizio);
  if (p == std::string::npos) return "";
  const size_t q = p + chiave.size();
  return svg.substr(q, svg.find('"', q) - q);
}

size_t conta(const std::string& testo, const std::string& cosa) {
  size_t n = 0;
  for (size_t p = testo.find(cosa); p != std::string::npos; p = testo.find(cosa, p + 1)) ++n;
  return n;
}

}  // namespace

TEST(DisegnaSvgTest, TheMapHoldsTheRouteAndTheStations) {
  const std::string svg = svg_scenario(compilato(scenario_di_prova()), "Prova");
  // One point every 50 m of the 3000 m route, from metre 0 to metre 3000.
  const std::string p = attributo_dopo(svg, "class=\"percorso\"", "points");
  EXPECT_EQ(std::count(p.begin(), p.end(), ','), 61);
  // The route starts straight up the map (north) and ends turned to the right.
  std::istringstream in(p);
  double x0, y0, x1, y1;
  char virgola;
  in >> x0 >> virgola >> y0;
  std::string ultimo;
  for (std::string q; in >> q;) ultimo = q;
  std::sscanf(ultimo.c_str(), "%lf,%lf", &x1, &y1);
  EXPECT_LT(y1, y0);
  EXPECT_GT(x1, x0);

  // Each station on the map and on the profile, its name in UTF-8.
  EXPECT_EQ(conta(svg, ">ALFA</text>"), 2u);
  EXPECT_EQ(conta(svg, ">CITTÀ BETA</text>"), 2u);
  EXPECT_EQ(conta(svg, "<circle class=\"stazione\""), 2u);
  // The board text is no station.
  EXPECT_EQ(conta(svg, ">(BIVIO)</text>"), 0u);
}

TEST(DisegnaSvgTest, TheProfileMarksEachObjectAtItsPosition) {
  const std::string svg = svg_scenario(compilato(scenario_di_prova()), "Prova");
  EXPECT_EQ(conta(svg, "<rect class=\"segnale\""), 1u);
  EXPECT_EQ(conta(svg, "<title>signal at 2000 m</title>"), 1u);
  EXPECT_EQ(conta(svg, "<title>maximum-speed indicator boards at 1100 m</title>"), 1u);
  EXPECT_EQ(conta(svg, "<title>name board at 1500 m: (BIVIO)</title>"), 1u);
  EXPECT_EQ(conta(svg, "<title>code point at 2300 m: 270</title>"), 1u);
  EXPECT_NE(svg.find("<g id=\"pendenza\">"), std::string::npos);
  EXPECT_NE(svg.find("<g id=\"velocita\">"), std::string::npos);
  EXPECT_NE(svg.find("<g id=\"aderenza\">"), std::string::npos);
  // The speed steps from 30 to 95 km/h at 650 m: one rise in the path.
  const std::string velocita = attributo_dopo(svg, "<g id=\"velocita\">\n<rect", "d");
  EXPECT_EQ(conta(velocita, " V"), 1u) << velocita;
}

TEST(DisegnaSvgTest, WithoutAPlanTheMapSaysSo) {
  scenario_compilato s = compilato(scenario_di_prova());
  s.tracciato.reset();
  const std::string svg = svg_scenario(s, "Prova");
  EXPECT_EQ(conta(svg, "class=\"percorso\""), 0u);
  EXPECT_NE(svg.find("no line geometry file: the scenario was compiled without the plan"),
            std::string::npos);
  EXPECT_EQ(conta(svg, ">ALFA</text>"), 1u);
}

TEST(DisegnaSvgTest, TheCommandReadsTheDirectoryAndWritesOneFile) {
  cartella_temporanea c;
  const modello m = scenario_di_prova();
  scrivi_tutto(c / "Prova_123.sim", codifica_tabella(m));
  scrivi_tutto(c / "Prova_123.dat", codifica_celle(m));
  scrivi_tutto(c / "Prova_linea.dat", codifica_tracciato(m));
  std::ostringstream out, err;
  EXPECT_EQ(disegna_scenario(c.percorso(), "Prova", "123", std::nullopt, out, err),
            uscita_riuscita);
  EXPECT_EQ(out.str(), "wrote " + (c / "Prova_123.svg").string() + "\n");
  const std::string svg = leggi_tutto(c / "Prova_123.svg");
  EXPECT_NE(svg.find("Prova, train 123: route of 3.0 km"), std::string::npos);
  EXPECT_NE(svg.find("class=\"percorso\""), std::string::npos);

  // A cell file that does not fit stops the drawing with the file's name.
  scrivi_tutto(c / "Prova_123.dat", "short");
  std::ostringstream out2, err2;
  EXPECT_EQ(disegna_scenario(c.percorso(), "Prova", "123", c / "altro.svg", out2, err2),
            uscita_file_non_scritto);
  EXPECT_EQ(err2.str(), "scenario: " + (c / "Prova_123.dat").string() +
                            ": 5 bytes: not a whole number of 15-byte cells (0 cells and 5 "
                            "bytes)\n");
  EXPECT_FALSE(std::filesystem::exists(c / "altro.svg"));
}

TEST(DisegnaSvgTest, ExtremeValuesOfAWellFormedFileStillDraw) {
  modello m = scenario_di_prova();
  m.tabella[voce_percorso].fine = INT32_MAX;
  m.tabella[1].posizione = INT32_MIN;
  m.tabella[1].inizio = INT32_MIN;
  m.tabella[2].fine = INT32_MAX;
  m.celle[30].valore_1 = -5;  // a name board pointing at no record
  const std::string svg = svg_scenario(compilato(m), "Prova");
  EXPECT_NE(svg.find("class=\"percorso\""), std::string::npos);
  EXPECT_EQ(conta(svg, ">ALFA</text>"), 2u);
  EXPECT_EQ(conta(svg, "<title>name board at 1500 m: </title>"), 1u);
  // The distance axis ends beyond 2147483 km, with at most 26 marks.
  EXPECT_NE(svg.find(">2000000</text>"), std::string::npos);
}

namespace {

// Whether the document is well-formed XML, as xmllint (installed by
// scripts/prepara.sh) judges it.
bool ben_formato(const std::string& svg, std::string& motivo) {
  cartella_temporanea c;
  scrivi_tutto(c / "d.svg", svg);
  const std::string comando = "xmllint --noout '" + (c / "d.svg").string() + "' 2>&1";
  FILE* p = ::popen(comando.c_str(), "r");
  char blocco[4096];
  size_t n;
  while ((n = std::fread(blocco, 1, sizeof blocco, p)) > 0) motivo.append(blocco, n);
  return ::pclose(p) == 0;
}

// No control character but the line ends: what a terminal or a strict
// reader would stumble on.
bool senza_controlli(const std::string& svg) {
  return std::none_of(svg.begin(), svg.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && b != '\n') || b == 0x7F;
  });
}

}  // namespace

// Whatever bytes a file or the command line gives as a name, the drawing
// stays well-formed: markup escaped, control characters made visible, bytes
// that are no UTF-8 replaced.
TEST(DisegnaSvgTest, NamesOfAnyBytesGiveAWellFormedDocument) {
  struct caso {
    const char* etichetta;
    std::string nome;      // a station's name as the table file holds it
    std::string titolo;    // as the command line gives it
    std::string mostrato;  // the station's name in the drawing
  };
  const caso casi[] = {
      {"terminal escapes", "\x1B[31mALFA\x1B[0m", "Prova", "\\x1B[31mALFA\\x1B[0m"},
      {"every control byte", std::string("A\0\x01\x08\x09\x0A\x0D\x1F\x7F", 9), "Prova",
       "A\\x00\\x01\\x08\\x09\\x0A\\x0D\\x1F\\x7F"},
      {"markup", "<b>&amp;\"A\"</b>", "<svg>&", "&lt;b&gt;&amp;amp;&quot;A&quot;&lt;/b&gt;"},
      {"bytes the code page leaves undefined", "A\x81\x8D\x8F\x90\x9D", "Prova",
       "A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a title that is no UTF-8", "ALFA", "Prova\xC0\xFF\xED\xA0\x80\xEF\xBF\xBE\x1B", "ALFA"},
  };
  for (const caso& k : casi) {
    modello m = scenario_di_prova();
    m.tabella[1].nome = k.nome;
    const std::string svg = svg_scenario(compilato(m), k.titolo);
    std::string motivo;
    EXPECT_TRUE(ben_formato(svg, motivo)) << k.etichetta << ": " << motivo;
    EXPECT_TRUE(senza_controlli(svg)) << k.etichetta;
    EXPECT_EQ(conta(svg, ">" + k.mostrato + "</text>"), 2u) << k.etichetta;
  }
}

TEST(DisegnaSvgTest, NonFiniteOrHugePlanValuesNeverReachTheDrawing) {
  const double infinito = std::numeric_limits<double>::infinity();
  const double massimo = std::numeric_limits<double>::max();
  struct caso {
    const char* etichetta;
    std::vector<std::pair<int32_t, double>> valori;  // metre, coordinate 0 (and 1)
  };
  const caso casi[] = {
      {"NaN", {{500, std::nan("")}, {2500, -std::nan("")}}},
      {"infinity", {{500, infinito}, {2500, -infinito}}},
      {"the largest values at both ends", {{500, massimo}, {2500, -massimo}}},
      {"everything NaN", {}},
  };
  for (const caso& k : casi) {
    modello m = scenario_di_prova();
    tracciato_piano& t = m.tracciato;
    if (k.valori.empty()) {
      for (int32_t metro = 2; metro <= t.ultimo_metro() - 2; ++metro) {
        t.metti_doppio(metro, 0, std::nan(""));
        t.metti_doppio(metro, 1, std::nan(""));
      }
    }
    for (const auto& [metro, v] : k.valori) {
      t.metti_doppio(metro, 0, v);
      t.metti_doppio(metro, 1, v);
    }
    const std::string svg = svg_scenario(compilato(m), "Prova");
    std::string motivo;
    EXPECT_TRUE(ben_formato(svg, motivo)) << k.etichetta << ": " << motivo;
    for (const char* parola : {"nan", "inf", "NAN", "INF"})
      EXPECT_EQ(svg.find(parola), std::string::npos) << k.etichetta << ": " << parola;
    // Every point of the route line lies within the map.
    std::istringstream punti(attributo_dopo(svg, "class=\"percorso\"", "points"));
    for (std::string p; punti >> p;) {
      double x = -1, y = -1;
      ASSERT_EQ(std::sscanf(p.c_str(), "%lf,%lf", &x, &y), 2) << k.etichetta << ": " << p;
      EXPECT_TRUE(x >= 150 && x <= 1560 && y >= 60 && y <= 620) << k.etichetta << ": " << p;
    }
  }
}
