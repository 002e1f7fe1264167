/*
 * Drives the section reader leggi_sezione over small texts whose fields are separated by commas
 * and line breaks. The cases check how tokens pick rows, how handlers use up each row's values and
 * how a section ends. Each case builds a modello and a lettura_testo over the text, runs the two
 * handlers below through leggi, and compares the log they leave with the fine_sezione returned.
 * Separate cases check cerca_apertura, which leaves the last field it read in m.riga_letta.
 * Another checks the integer bounds rule entro_griglia against the double-precision division it
 * must match.
 */
#include "compiler/lettura_testo.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "compiler/guasto_esecuzione.h"

namespace {

// A small text of two rows, "alfa" (two Longs) and "beta" (a Byte and a
// text), read by handlers that log what they read.
constexpr parola_chiave parole_alfa[] = {{"alfa", maiuscole::ignorate}};
// alfa matches in any case and beta only as written, so in "beta Alfa" the first matches through
// "Alfa" and the second through "beta".
constexpr parola_chiave parole_beta[] = {{"beta", maiuscole::rispettate}};
// Each row's field list bounds what its handler may read: reading fewer or more values than listed
// throws std::logic_error.
constexpr descrizione_campo campi_alfa[] = {{.nome = "a"}, {.nome = "b"}};
constexpr descrizione_campo campi_beta[] = {{.nome = "c", .letto = larghezza::byte},
                                            {.nome = "d", .letto = larghezza::testo}};
constexpr descrizione_riga righe_prova[] = {
    {.nome = "alfa", .parole = parole_alfa, .campi = campi_alfa, .margine = 100},
    {.nome = "beta", .parole = parole_beta, .campi = campi_beta},
};

// Shared by the handlers for one run. letto collects one log line per handler call, in call order.
struct stato_prova {
  lettura_testo& l;
  std::vector<std::string> letto;
  int leggere_alfa = 2;  // how many values the alfa handler reads
};

// Reads s.leggere_alfa numbers, so a test can make it read fewer or more values than the row's two
// fields. It logs them after the matched token.
seguito alfa(stato_prova& s, valori_riga& v, const std::string& token) {
  std::string r = "alfa(" + token + ")";
  for (int k = 0; k < s.leggere_alfa; ++k) r += " " + std::to_string(v.numero());
  s.letto.push_back(r);
  return seguito::prosegui;
}

seguito beta(stato_prova& s, valori_riga& v, const std::string& token) {
  const int32_t c = v.numero();
  s.letto.push_back("beta(" + token + ") " + std::to_string(c) + " " + v.testo());
  if (c == 99) throw guasto_esecuzione(0, "a step without a line");
  return c == 7 ? seguito::fermati : seguito::prosegui;
}

// The handler table pairs each row of sezione_prova with its handler in the same order;
// segue_le_righe is evaluated on both tables at compile time.
constexpr const descrizione_riga* sezione_prova[] = {&righe_prova[0], &righe_prova[1]};
constexpr gestore<stato_prova> gestori_prova[] = {{&righe_prova[0], alfa}, {&righe_prova[1], beta}};
static_assert(segue_le_righe(gestori_prova, sezione_prova));

struct esito_prova {
  fine_sezione fine;
  std::vector<std::string> letto;
};

// The default comment rule uses sign '-' and count 2, with the end of text tested while skipping.
// chiusa feeds the section description and leggere_alfa feeds the alfa handler.
esito_prova leggi(const std::string& testo, regola_commenti commenti = {'-', 2, true},
                  bool chiusa = false, int leggere_alfa = 2) {
  modello m;
  lettura_testo l(m, testo, origine_errore::linea);
  stato_prova s{l, {}, leggere_alfa};
  const descrizione_sezione sezione{.nome = "prova",
                                    .commenti = commenti,
                                    .chiusa_da_intestazione = chiusa,
                                    .righe = sezione_prova};
  // Runs the matching handlers for each examined token and returns how the section ended.
  // Exceptions from a handler propagate out of leggi.
  const fine_sezione f = leggi_sezione<stato_prova>(l, sezione, gestori_prova, s);
  return {f, s.letto};
}

}  // namespace

TEST(LetturaTestoTest, ATokenMatchingSeveralRowsRunsEachInTableOrder) {
  // Both rows match "beta Alfa": alfa takes 1 and 2, then beta carries on along the same line with
  // 3 and "testo". The values are shared across the handlers in table order. "fine", the last
  // field, is never examined.
  const esito_prova e = leggi("beta Alfa, 1, 2, 3, testo\r\nfine\r\n");
  EXPECT_EQ(e.fine, fine_sezione::fine_testo);
  EXPECT_EQ(e.letto, (std::vector<std::string>{"alfa(beta Alfa) 1 2", "beta(beta Alfa) 3 testo"}));
}

TEST(LetturaTestoTest, RowsReadTheirValuesWithTheWidthsOfTheirDescription) {
  // c is a Byte: 256 does not fit it.
  EXPECT_THROW(leggi("beta, 256, x\r\nfine\r\n"), guasto_esecuzione);
  EXPECT_EQ(leggi("beta, 255, x\r\nfine\r\n").letto,
            (std::vector<std::string>{"beta(beta) 255 x"}));
}

TEST(LetturaTestoTest, AHandlerThatLeavesOrOverrunsItsValuesIsAProgrammingError) {
  // The first text leaves one of alfa's two values unread. The second reads three values although
  // the row describes only two fields, even though a third value is present.
  EXPECT_THROW(leggi("alfa, 1, 2\r\nfine\r\n", {'-', 2, true}, false, 1), std::logic_error);
  EXPECT_THROW(leggi("alfa, 1, 2, 3\r\nfine\r\n", {'-', 2, true}, false, 3), std::logic_error);
}

TEST(LetturaTestoTest, TheLastTokenIsNeverExaminedAndAStopEndsTheSection) {
  // The only candidate, alfa, is the last field, so no handler runs.
  EXPECT_EQ(leggi("x\r\nalfa").letto, std::vector<std::string>{});
  const esito_prova e = leggi("beta, 7, x\r\nalfa, 1, 2\r\nfine\r\n");
  EXPECT_EQ(e.fine, fine_sezione::fermati);
  EXPECT_EQ(e.letto, std::vector<std::string>{"beta(beta) 7 x"});
}

TEST(LetturaTestoTest, CommentsArePassedOverAsTheSectionsRuleSays) {
  const struct {
    const char* caso;
    std::string testo;
    regola_commenti regola;
    fine_sezione fine;
    size_t righe_lette;
  } casi[] = {
      {"two skipped, the third examined",
       "- 1\r\n- 2\r\n- alfa, 1, 2\r\nfine\r\n",
       {'-', 2, true},
       fine_sezione::fine_testo,
       1},
      {"three skipped",
       "- 1\r\n- 2\r\n- alfa, 1, 2\r\nfine\r\n",
       {'-', 3, true},
       fine_sezione::fine_testo,
       0},
      {"the end stops the skipping",
       "x\r\n- 1\r\n- 2\r\n",
       {'-', 5, true},
       fine_sezione::fine_testo,
       0},
      {"another sign",
       "# 1\r\n# alfa, 1, 2\r\n- alfa, 3, 4\r\nfine\r\n",
       {'#', 1, true},
       fine_sezione::fine_testo,
       2},
  };
  // Each case runs with its own rule and checks only the end kind and the number of logged rows.
  // In the last case count 1 skips "# 1" only, so "# alfa" and "- alfa" are both examined.
  for (const auto& c : casi) {
    const esito_prova e = leggi(c.testo, c.regola);
    EXPECT_EQ(e.fine, c.fine) << c.caso;
    EXPECT_EQ(e.letto.size(), c.righe_lette) << c.caso;
  }
  // Where the end is not tested, a skip past it is a run-time failure.
  EXPECT_THROW(leggi("x\r\n- 1\r\n- 2\r\n", {'-', 5, false}), guasto_esecuzione);
}

TEST(LetturaTestoTest, ASectionNameClosesASectionOnlyWhereItsDescriptionSays) {
  const std::string testo = "[altro]\r\nalfa, 1, 2\r\nfine\r\n";
  // With chiusa set, "[altro]" ends the section as chiusa before alfa is reached. Without it the
  // header is just an unmatched token.
  EXPECT_EQ(leggi(testo, {'-', 2, true}, true).fine, fine_sezione::chiusa);
  EXPECT_EQ(leggi(testo, {'-', 2, true}, true).letto.size(), 0u);
  EXPECT_EQ(leggi(testo, {'-', 2, true}, false).letto.size(), 1u);
}

TEST(LetturaTestoTest, ARunTimeFailureWithoutALineTakesTheLineOfTheFieldReadLast) {
  try {
    leggi("x\r\n\r\nbeta, 99\r\n y\r\nfine\r\n");
    ADD_FAILURE() << "no failure";
  } catch (const guasto_esecuzione& g) {
    EXPECT_EQ(g.riga(), 4);
    EXPECT_STREQ(g.what(), "a step without a line");
  }
}

TEST(LetturaTestoTest, TheOpeningIsFoundInAnyCaseButNotAsTheLastField) {
  const struct {
    const char* testo;
    bool trovata;
    const char* token;
  } casi[] = {
      {"x\r\nIl [GENERALE] qui\r\nalfa\r\n", true, "Il [GENERALE] qui"},
      {"x\r\n[generale]", false, "[generale]"},
      {"x\r\ny\r\n", false, "y"},
  };
  // The opening is found inside a longer field regardless of case. m.riga_letta holds the last
  // field read whether or not the search succeeds. When "[generale]" is the final field it is read
  // but not reported as found.
  for (const auto& c : casi) {
    modello m;
    lettura_testo l(m, c.testo, origine_errore::treno);
    EXPECT_EQ(l.cerca_apertura("[generale]"), c.trovata) << c.testo;
    EXPECT_EQ(m.riga_letta, c.token) << c.testo;
  }
}

TEST(LetturaTestoTest, TheBoundsRuleDecidesAsTheDivisionInDoublePrecisionDid) {
  // Over every grid a route length can size and both margins, around the
  // boundary and at the ends of the Long range.
  const auto per_divisione = [](int32_t p, int32_t margine, int32_t u) {
    // The reference answer: (p + margine) / 50 in double precision, compared with u.
    return (static_cast<double>(p) + margine) / 50.0 <= u;
  };
  // p runs three either side of u × 50 − margine, where the answer flips. The Long extremes are
  // added, where adding the margin in 32 bits would overflow.
  for (int32_t u = 140; u <= 20140; ++u) {
    for (const int32_t margine : {100, 800}) {
      const int64_t limite = int64_t{u} * 50 - margine;
      for (int64_t p = limite - 3; p <= limite + 3; ++p) {
        const auto q = static_cast<int32_t>(p);
        ASSERT_EQ(entro_griglia(q, margine, u), per_divisione(q, margine, u)) << p << " " << u;
      }
      for (const int32_t p :
           {std::numeric_limits<int32_t>::min(), -1, 0, std::numeric_limits<int32_t>::max()}) {
        ASSERT_EQ(entro_griglia(p, margine, u), per_divisione(p, margine, u)) << p << " " << u;
      }
    }
  }
  // 4480 × 50 = 224000, so 223900 + 100 reaches it exactly and stays inside, and one more falls
  // outside. With margin 800 the same bound falls at 223200.
  EXPECT_TRUE(entro_griglia(223900, 100, 4480));
  EXPECT_FALSE(entro_griglia(223901, 100, 4480));
  EXPECT_TRUE(entro_griglia(223200, 800, 4480));
  EXPECT_FALSE(entro_griglia(223201, 800, 4480));
}
