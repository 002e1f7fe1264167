#include "drawings/disegna_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "disegna_scenario.h"
#include "driver/stato_uscita.h"
#include "output/file_binari.h"
#include "support/cartella_temporanea.h"
#include "support/file_compilati.h"
#include "support/piano_cambiato.h"
#include "support/scenario_di_prova.h"

namespace {

scenario_compilato compilato(const modello& m) {
  scenario_compilato s;
  s.tabella = m.tabella;
  s.celle = m.celle;
  s.tracciato = per_metri(m.tracciato);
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
  EXPECT_EQ(conta(svg, "<g class=\"segnale\">"), 1u);
  // Each object's tooltip is its description: a signal with the values of
  // its text line beside what its cell stores.
  EXPECT_EQ(conta(svg,
                  "<title>signal at 1950 m&#10;"
                  "line position 1950 m, cell 40 (2000 to 2049 m)&#10;"
                  "left side: sx 0, s1 2, s2 0, s3 0, rapp 6&#10;"
                  "right side: dx 0, d1 1, d2 0, d3 0&#10;"
                  "tempo 101&#10;"
                  "approach markers: cell 38 (1900 to 1949 m) marca 61, cell 36 (1800 to 1849 m) "
                  "marca 0, cell 34 (1700 to 1749 m) marca 0, cell 32 (1600 to 1649 m) marca 0&#10;"
                  "stored in the cell: tipo 1, valore_1 21, valore_2 0, valore_3 0, valore_4 60, "
                  "tempo 101</title>"),
            1u);
  EXPECT_EQ(conta(svg, "<title>maximum-speed indicator boards at 1050 m&#10;"), 1u);
  EXPECT_EQ(conta(svg, "<title>name board at 1450 m: (BIVIO)&#10;text (BIVIO), record 80"), 1u);
  EXPECT_EQ(conta(svg,
                  "<title>code point at 2300 m: 270&#10;"
                  "position 2300 m, cell 46 (2300 to 2349 m), code value 270</title>"),
            1u);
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
  const std::string svg = svg_scenario(compilato(scenario_di_prova_estremo()), "Prova");
  EXPECT_NE(svg.find("class=\"percorso\""), std::string::npos);
  EXPECT_EQ(conta(svg, ">ALFA</text>"), 2u);
  EXPECT_EQ(conta(svg, "<title>name board at 1450 m: &#10;text , record -5"), 1u);
  // The distance axis ends beyond 2147483 km, with at most 26 marks.
  EXPECT_NE(svg.find(">2000000</text>"), std::string::npos);
}

TEST(DisegnaSvgTest, AStretchIsDrawnAloneAtItsOwnScaleWithTheMapCutToIt) {
  const std::string svg =
      svg_scenario(compilato(scenario_di_prova()), "Prova", tratto_metri{1000, 1900});
  // The map: every metre of the stretch, and no other.
  const std::string p = attributo_dopo(svg, "class=\"percorso\"", "points");
  EXPECT_EQ(std::count(p.begin(), p.end(), ','), 901);
  // The axis in steps of 50 m; the boards of the stretch, not the signal or
  // the code point beyond it.
  EXPECT_NE(svg.find(">1.00</text>"), std::string::npos);
  EXPECT_NE(svg.find(">1.05</text>"), std::string::npos);
  EXPECT_NE(svg.find(">1.90</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">2.00</text>"), std::string::npos);
  EXPECT_EQ(conta(svg, "<g class=\"indicatori\">"), 1u);
  EXPECT_EQ(conta(svg, "<g class=\"cartello\">"), 1u);
  EXPECT_EQ(conta(svg, "<g class=\"segnale\">"), 0u);
  EXPECT_EQ(conta(svg, "<g class=\"codice\">"), 0u);
  // Neither station lies on the stretch.
  EXPECT_EQ(conta(svg, "<circle class=\"stazione\""), 0u);
  EXPECT_EQ(conta(svg, ">ALFA</text>"), 0u);
}

TEST(DisegnaSvgTest, TheCommandDrawsAStretchAndWarnsOfNewerTexts) {
  cartella_temporanea c;
  scrivi_compilati(c.percorso(), scenario_di_prova());
  scrivi_tutto(c / "Prova_123-.txt", "testo");
  const auto adesso = std::filesystem::file_time_type::clock::now();
  std::filesystem::last_write_time(c / "Prova_123.dat", adesso - std::chrono::hours(1));
  std::filesystem::last_write_time(c / "Prova_123-.txt", adesso);

  std::ostringstream out, err;
  EXPECT_EQ(disegna_scenario(c.percorso(), "Prova", "123", std::nullopt, out, err,
                             tratto_metri{500, 1500}),
            uscita_riuscita);
  const std::string avviso = "the text \"Prova_123-.txt\" in " + c.percorso().string() +
                             " is newer than the compiled files drawn here: compile again to see "
                             "their changes";
  EXPECT_EQ(err.str(), "scenario: warning: " + avviso + "\n");
  const std::string svg = leggi_tutto(c / "Prova_123.svg");
  EXPECT_NE(svg.find("Prova, train 123: route of 3.0 km, km 0.5-1.5</text>"), std::string::npos);
  std::string avviso_xml = avviso;
  for (size_t p = avviso_xml.find('"'); p != std::string::npos; p = avviso_xml.find('"', p)) {
    avviso_xml.replace(p, 1, "&quot;");
  }
  EXPECT_NE(svg.find("class=\"nota\" font-size=\"13\" fill=\"#8a5a00\">Warning: " + avviso_xml +
                     ".</text>"),
            std::string::npos);

  // A stretch beyond the end of the drawing is refused.
  std::ostringstream out2, err2;
  EXPECT_EQ(disegna_scenario(c.percorso(), "Prova", "123", c / "altro.svg", out2, err2,
                             tratto_metri{3000, 4000}),
            uscita_uso);
  EXPECT_EQ(err2.str(), "scenario: --km 3-4 lies beyond the route drawn, km 0-3\n");
  EXPECT_FALSE(std::filesystem::exists(c / "altro.svg"));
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
    cambia_piano(m, [&](tracciato_piano& t) {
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
    });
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
