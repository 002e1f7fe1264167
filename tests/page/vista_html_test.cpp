/*
 * Checks the HTML view: `pagina_vista` builds one self-contained page from a JSON data block, and
 * `scrivi_vista` reads a folder of compiled files, writes the page and reports on its output and
 * error streams with an exit state. The tests write the compiled files into a temporary folder,
 * run the command through `vista`, then read the page back and pull out its data block with
 * `dati_della_pagina`. They cover escaping, inlining, the page's default and chosen names, a
 * broken input file, a missing plan and texts newer than the files.
 */
#include "page/vista_html.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "driver/stato_uscita.h"
#include "scrivi_vista.h"
#include "support/file_compilati.h"
#include "support/scenario_di_prova.h"

using nlohmann::json;

namespace {

// Must match the tag the page writes exactly, attribute order included, or no data block is found.
const std::string inizio_dati = "<script id=\"dati\" type=\"application/json\">";

// The data block as the page's script reads it.
json dati_della_pagina(const std::string& pagina) {
  const size_t p = pagina.find(inizio_dati);
  // A page without the block gives null, so the comparisons fail rather than throw.
  if (p == std::string::npos) return nullptr;
  const size_t q = p + inizio_dati.size();
  // The block ends at the first closing script tag after it, so this reads back whole only if the
  // page escapes that sequence inside the data.
  return json::parse(pagina.substr(q, pagina.find("</script>", q) - q));
}

size_t conta(const std::string& testo, const std::string& cosa) {
  size_t n = 0;
  // Restarting one character after each match also counts overlapping matches.
  for (size_t p = testo.find(cosa); p != std::string::npos; p = testo.find(cosa, p + 1)) ++n;
  return n;
}

struct esito_comando {
  int stato;
  std::string out, err;
};

// With no output path the page takes its default name beside the files, `Prova_123.html`.
esito_comando vista(const cartella_temporanea& c,
                    const std::optional<std::filesystem::path>& uscita = std::nullopt) {
  std::ostringstream out, err;
  const int stato = scrivi_vista(c.percorso(), "Prova", "123", uscita, out, err);
  return {stato, out.str(), err.str()};
}

}  // namespace

TEST(VistaHtmlTest, ThePageHoldsItsDataLibraryScriptAndStylesInline) {
  // The texts hold HTML specials, a closing script tag, a comment opener and the template's own
  // marks, to show the data is escaped and never filled in as a template.
  const json dati = {{"titolo", "A <b> & \"c\""}, {"nome", "</script><!-- @DATI@ @PAGINA@"}};
  const std::string pagina = pagina_vista(dati, "A <b> & \"c\"");
  // The data block reads back as it was written, whatever its texts hold.
  EXPECT_EQ(dati_della_pagina(pagina), dati);
  // Three, not four: the closing tag inside the data was escaped.
  EXPECT_EQ(conta(pagina, "</script>"), 3u);  // data, library, page script
  EXPECT_EQ(conta(pagina, "<title>A &lt;b&gt; &amp; &quot;c&quot;</title>"), 1u);
  // Every mark is filled; the charting library and the page's own script and
  // styles are there; nothing is loaded from elsewhere.
  for (const char* segno : {"@TITOLO@", "@STILE@", "@LIBRERIA@"}) {
    EXPECT_EQ(conta(pagina, segno), 0u) << segno;
  }
  // Only those inside the data's text, which is never searched for marks.
  EXPECT_EQ(conta(pagina, "@DATI@"), 1u);
  EXPECT_EQ(conta(pagina, "@PAGINA@"), 1u);
  for (const char* modulo : {"d3-selection", "d3-scale", "d3-axis", "d3-zoom", "d3-shape"}) {
    EXPECT_NE(pagina.find(std::string("https://d3js.org/") + modulo + "/"), std::string::npos)
        << modulo;
  }
  EXPECT_NE(pagina.find("function leggiPiano"), std::string::npos);
  EXPECT_NE(pagina.find("#profilo {"), std::string::npos);
  // No attribute or import points anywhere, so the page needs nothing beyond itself.
  for (const char* esterno : {" src=", " href=", "@import", "url(http"}) {
    EXPECT_EQ(conta(pagina, esterno), 0u) << esterno;
  }
}

TEST(VistaHtmlTest, TheCommandWritesThePageBesideTheFiles) {
  cartella_temporanea c;
  scrivi_compilati(c.percorso(), scenario_di_prova());
  const esito_comando e = vista(c);
  EXPECT_EQ(e.stato, uscita_riuscita);
  EXPECT_EQ(e.out, "wrote " + (c / "Prova_123.html").string() + "\n");
  EXPECT_EQ(e.err, "");
  const json d = dati_della_pagina(leggi_tutto(c / "Prova_123.html"));
  EXPECT_EQ(d.at("titolo"), "Prova, train 123: route of 3.0 km");
  EXPECT_EQ(d.at("note"), json::array());
  EXPECT_TRUE(d.at("piano").is_object());
  EXPECT_EQ(d.at("stazioni").size(), 2u);

  // -o names the page; a file that does not fit stops the command.
  EXPECT_EQ(vista(c, c / "altra.html").stato, uscita_riuscita);
  EXPECT_TRUE(std::filesystem::exists(c / "altra.html"));
  // Five bytes cannot decode as a table, so the command must fail, report the file's path, and
  // write no page.
  scrivi_tutto(c / "Prova_123.sim", "short");
  const esito_comando rotto = vista(c, c / "terza.html");
  EXPECT_EQ(rotto.stato, uscita_file_non_scritto);
  // `rfind` from position 0 is a prefix test.
  EXPECT_EQ(rotto.err.rfind("scenario: " + (c / "Prova_123.sim").string() + ": ", 0), 0u)
      << rotto.err;
  EXPECT_FALSE(std::filesystem::exists(c / "terza.html"));
}

TEST(VistaHtmlTest, WithoutAPlanThePageSaysItShowsTheProfileAlone) {
  cartella_temporanea c;
  modello m = scenario_di_prova();
  m.j = 0;
  scrivi_compilati(c.percorso(), m);
  const esito_comando e = vista(c);
  EXPECT_EQ(e.stato, uscita_riuscita);
  EXPECT_EQ(e.err, "");
  const json d = dati_della_pagina(leggi_tutto(c / "Prova_123.html"));
  // Without a plan the command still succeeds with a silent error stream; the data says it with a
  // null plan and a note.
  EXPECT_TRUE(d.at("piano").is_null());
  EXPECT_EQ(d.at("note"),
            json::array({"No line geometry file (\"Prova_linea.dat\"): the scenario was compiled "
                         "without the plan, so only the profile is drawn."}));
}

TEST(VistaHtmlTest, TextsNewerThanTheFilesGetAWarningAndANote) {
  cartella_temporanea c;
  scrivi_compilati(c.percorso(), scenario_di_prova());
  // The compiled files are dated two hours back so texts written now are newer than them.
  const auto adesso = std::filesystem::file_time_type::clock::now();
  for (const char* f : {"Prova_123.sim", "Prova_123.dat", "Prova_linea.dat"}) {
    std::filesystem::last_write_time(c / f, adesso - std::chrono::hours(2));
  }
  struct caso {
    const char* nome;
    std::vector<const char*> testi;
    const char* detto;
  };
  // The message names the texts in their order and switches between "text … is" and "texts … are".
  const caso casi[] = {
      {"service text", {"Prova_123-.txt"}, "the text \"Prova_123-.txt\" in DIR is"},
      {"both texts",
       {"Prova_linea.txt", "Prova_123-.txt"},
       "the texts \"Prova_linea.txt\" and \"Prova_123-.txt\" in DIR are"},
  };
  // The first case's text stays in the folder, so the second case lists both texts.
  for (const caso& k : casi) {
    for (const char* t : k.testi) {
      scrivi_tutto(c / t, "testo");
      std::filesystem::last_write_time(c / t, adesso);
    }
    std::string detto = k.detto;
    detto.replace(detto.find("DIR"), 3, c.percorso().string());
    const std::string avviso =
        detto + " newer than the compiled files drawn here: compile again to see their changes";
    const esito_comando e = vista(c);
    EXPECT_EQ(e.stato, uscita_riuscita) << k.nome;
    EXPECT_EQ(e.err, "scenario: warning: " + avviso + "\n") << k.nome;
    const json d = dati_della_pagina(leggi_tutto(c / "Prova_123.html"));
    // The same warning goes to the error stream with a "scenario: warning: " prefix and into the
    // page's notes with "Warning: " and a full stop.
    EXPECT_EQ(d.at("note"), json::array({"Warning: " + avviso + "."})) << k.nome;
  }

  // Texts older than the files draw with no word about them.
  for (const char* t : {"Prova_linea.txt", "Prova_123-.txt"}) {
    // Three hours back puts the texts before the compiled files, so the command says nothing.
    std::filesystem::last_write_time(c / t, adesso - std::chrono::hours(3));
  }
  EXPECT_EQ(vista(c).err, "");
}
