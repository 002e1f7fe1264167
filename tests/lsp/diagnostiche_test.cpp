#include "lsp/diagnostiche.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

json posizione(int riga, int carattere) {
  return {{"line", riga}, {"character", carattere}};
}

json campo_da_a(int riga, int da, int a) {
  return {{"start", posizione(riga, da)}, {"end", posizione(riga, a)}};
}

}  // namespace

// How a finding becomes a diagnostic: its severity, code, field range (the
// check's end, else to the comma or line end), the places it points at in
// either text, and a finding past the compiler's stop shown as without
// effect. The service text is open with a character before the fields that
// takes two UTF-16 units; the line text is only on disk, where it is not.
TEST(DiagnosticheTest, AFindingBecomesADiagnosticOnItsFieldWithItsRelatedPlaces) {
  documenti aperti;
  const std::string linea = "/nessuna/X_linea.txt", servizio = "/nessuna/X_7-.txt";
  aperti.apri(uri_da_percorso(servizio),
              "[generale]\r\n\xF0\x9D\x84\x9E segnale, 1500  , 2\r\nsegnale, 1500, 2\r\n", 1,
              genere_testo::servizio);
  const std::string byte_linea = "[generale]\r\nlunghezza percorso, 20000\r\n";
  const coppia_testi c{linea, servizio, "X", "7"};
  const std::vector<rilievo> rilievi = {
      {.file = servizio,
       .riga = 3,
       .colonna = 1,
       .g = gravita::errore,
       .cosa = "the signal's cell is taken",
       .effetto = "it is refused",
       .rimedio = "move it",
       .guasto = 16,
       .colonna_fine = 8,
       .legati = {{servizio, 2, 3, "the signal there"}, {linea, 2, 21, "the route length"}}},
      {.file = servizio,
       .riga = 2,
       .colonna = 12,
       .g = gravita::avviso,
       .cosa = "odd",
       .effetto = "kept",
       .oltre_fermata = true},
      {.file = linea, .riga = 2, .colonna = 1, .g = gravita::nota, .cosa = "a note"},
  };
  const auto r =
      diagnostiche_rilievi(c, aperti, byte_linea, byte_linea, rilievi, codifica_posizioni::utf16);
  const json& s = r.at(servizio);
  ASSERT_EQ(s.size(), 2u) << s.dump(1);
  EXPECT_EQ(s[0]["range"], campo_da_a(2, 0, 7));
  EXPECT_EQ(s[0]["severity"], 1);
  EXPECT_EQ(s[0]["code"], 16);
  EXPECT_EQ(s[0]["message"], "the signal's cell is taken; it is refused; move it");
  ASSERT_EQ(s[0]["relatedInformation"].size(), 2u);
  EXPECT_EQ(s[0]["relatedInformation"][0]["location"],
            json({{"uri", uri_da_percorso(servizio)}, {"range", campo_da_a(1, 3, 10)}}));
  EXPECT_EQ(s[0]["relatedInformation"][0]["message"], "the signal there");
  EXPECT_EQ(s[0]["relatedInformation"][1]["location"],
            json({{"uri", uri_da_percorso(linea)}, {"range", campo_da_a(1, 20, 25)}}));
  // To the comma, the blanks before it left out.
  EXPECT_EQ(s[1]["range"], campo_da_a(1, 12, 16));
  EXPECT_EQ(s[1]["severity"], 2);
  EXPECT_EQ(s[1]["tags"], json::array({1}));
  EXPECT_FALSE(s[1].contains("code"));
  const json& l = r.at(linea);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0]["severity"], 3);
  EXPECT_EQ(l[0]["range"], campo_da_a(1, 0, 18));
}
