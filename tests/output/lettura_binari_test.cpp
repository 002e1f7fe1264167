/*
 * Checks the decoders for the three compiled files (the table, the cells and the plan) against the
 * encoders that write them. A model goes through `codifica_*` to bytes and back through `leggi_*`,
 * each of which returns a `lettura` holding either a value or an error text. The first test
 * re-encodes the decoded values and compares bytes. The second feeds files bent out of their
 * layout and compares the exact refusal message. The last checks that a plan too long for any
 * route is refused with a bound, not a count of its whole length.
 */
#include "output/lettura_binari.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "output/file_binari.h"
#include "support/piano_cambiato.h"
#include "support/scenario_di_prova.h"

namespace {

// A model that fills every table field with a distinct value and sets the
// plan's last metres by a curve, so a round trip shows every field.
modello pieno() {
  modello m = scenario_di_prova();
  voce& v = m.tabella[3];
  v = {7, -1, 2, 3, 4, "X", -5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  m.celle[100] = {tipo_codice, -1, 2, -3, 4, 5, 6, 7, 8, 9, 10};
  // Only coordinate 1 of the last metre gets -0.5; coordinate 0 stays empty, which is what the
  // checks on metre 10000 expect.
  cambia_piano(m, [](tracciato_piano& t) { t.metti_doppio(t.ultimo_metro(), 1, -0.5); });
  return m;
}

}  // namespace

// Equal bytes after re-encoding show no field is lost; the spot checks after it show the decoded
// values are the right ones, not just self-consistent.
TEST(LetturaBinariTest, DecodingThenEncodingGivesTheSameBytes) {
  modello m = pieno();
  const std::string sim = codifica_tabella(m);
  const std::string dat = codifica_celle(m);
  const std::string linea = codifica_tracciato(m);

  const lettura<tabella_voci> t = leggi_tabella(sim);
  ASSERT_TRUE(t.ok()) << t.errore();
  const lettura<std::vector<cella>> c = leggi_celle(dat);
  ASSERT_TRUE(c.ok()) << c.errore();
  const lettura<tracciato_piano> p = leggi_tracciato(linea);
  ASSERT_TRUE(p.ok()) << p.errore();

  modello copia;
  copia.tabella = t.valore();
  copia.celle = c.valore();
  // The decoded plan is per metre, so it goes back to the model's form before it is encoded again.
  copia.tracciato = piano_modello(p.valore());
  EXPECT_EQ(codifica_tabella(copia), sim);
  EXPECT_EQ(codifica_celle(copia), dat);
  EXPECT_EQ(codifica_tracciato(copia), linea);
  EXPECT_EQ(t.valore()[2].nome, "CITT\xC0 BETA");
  EXPECT_EQ(c.valore()[100].valore_3, -3);
  EXPECT_EQ(p.valore().ultimo_metro(), 10000);
  EXPECT_EQ(p.valore().etichetta_di(10000, 0), etichetta::vuoto);
  EXPECT_EQ(p.valore().valore(10000, 1), -0.5);
}

// Every way a file can fail to fit its layout, and the message it gets.
struct caso_guasto {
  const char* nome;
  std::function<std::string(const modello&)> byte;
  std::function<std::string(std::string_view)> leggi;
  const char* messaggio;
};

// Turns any reader into one that returns its error text, so every case compares strings; a file
// that decodes gives "(decoded)", which matches no message, so that case fails.
template <class F>
std::function<std::string(std::string_view)> errore_di(F f) {
  return [f](std::string_view b) {
    const auto l = f(b);
    return l.ok() ? std::string("(decoded)") : l.errore();
  };
}

TEST(LetturaBinariTest, FilesThatDoNotFitTheirLayoutAreRefusedWithTheReason) {
  const auto tabella = errore_di(leggi_tabella);
  const auto celle = errore_di(leggi_celle);
  const auto piano = errore_di(leggi_tracciato);
  const modello m = scenario_di_prova();
  const std::string sim = codifica_tabella(m);
  const std::string dat = codifica_celle(m);
  const std::string linea = codifica_tracciato(m);
  const size_t n_sim = sim.size(), n_dat = dat.size(), n_linea = linea.size();
  // The sizes the messages' numbers rest on: the table is 2987 bytes, the cells 201 of 15 bytes
  // (3015), the plan 199964 bytes, so a tag appended to it sits at byte 199964.
  ASSERT_EQ(n_sim, 2958u + 5 + 3 + 4 + 10 + 7);
  ASSERT_EQ(n_dat, 15u * 201);
  ASSERT_EQ(n_linea, 20u * 10000 - 36);

  // Worked numbers: 34 + 38 + 16 + 3 = 91 bytes ends inside record 2, which starts at 72; 3014
  // bytes are 200 cells and 14 bytes; two zero bytes are one empty element, making 20003 in all,
  // odd, while four make an even count that fails the start check instead.
  const caso_guasto casi[] = {
      {"empty table", [](const modello&) { return std::string(); }, tabella,
       "truncated: record 0 at byte 0 runs past the end of the file (0 bytes)"},
      {"table cut in the last record", [&](const modello&) { return sim.substr(0, n_sim - 1); },
       tabella, "truncated: record 86 at byte 2950 runs past the end of the file (2986 bytes)"},
      {"table cut inside a name", [&](const modello&) { return sim.substr(0, 34 + 38 + 16 + 3); },
       tabella, "truncated: record 2 at byte 72 runs past the end of the file (91 bytes)"},
      {"table with a byte more", [&](const modello&) { return sim + "x"; }, tabella,
       "oversized: 1 byte after record 86, the last, which ends at byte 2987"},
      {"table twice", [&](const modello&) { return sim + sim; }, tabella,
       "oversized: 2987 bytes after record 86, the last, which ends at byte 2987"},
      {"cells cut by a byte", [&](const modello&) { return dat.substr(0, n_dat - 1); }, celle,
       "3014 bytes: not a whole number of 15-byte cells (200 cells and 14 bytes)"},
      {"cells with 7 bytes more", [&](const modello&) { return dat + "1234567"; }, celle,
       "3022 bytes: not a whole number of 15-byte cells (201 cells and 7 bytes)"},
      {"too few cells", [&](const modello&) { return dat.substr(0, 15 * 140); }, celle,
       "140 cells: a cell file holds 141 to 20141 cells"},
      {"empty cells", [](const modello&) { return std::string(); }, celle,
       "0 cells: a cell file holds 141 to 20141 cells"},
      {"too many cells", [](const modello&) { return std::string(15 * 20142, '\0'); }, celle,
       "20142 cells: a cell file holds 141 to 20141 cells"},
      {"plan cut inside a double", [&](const modello&) { return linea.substr(0, n_linea - 30); },
       piano,
       "truncated: a double element at byte 199930 runs past the end of the file (199934 "
       "bytes)"},
      {"plan cut inside a tag", [&](const modello&) { return linea.substr(0, n_linea - 1); }, piano,
       "truncated: a tag at byte 199962 runs past the end of the file (199963 bytes)"},
      {"plan with an unknown tag", [&](const modello&) { return linea + std::string("\x07\0", 2); },
       piano, "unknown tag 7 at byte 199964 (a plan holds tags 0, 2 and 5 only)"},
      {"plan with one empty element more",
       [&](const modello&) { return linea + std::string(2, '\0'); }, piano,
       "20003 elements: a plan holds one per metre for each of its two coordinates, an even "
       "number"},
      {"plan with two empty elements more",
       [&](const modello&) { return linea + std::string(4, '\0'); }, piano,
       "coordinate 1 does not begin with the Integers 0 and 1 at metres 0 and 1: the file is not "
       "one plan"},
      {"plan too short", [](const modello&) { return std::string(8, '\0'); }, piano,
       "metres 0 to 1: a plan covers metres 0 to 7000 at least"},
      {"empty plan", [](const modello&) { return std::string(); }, piano,
       "metres 0 to -1: a plan covers metres 0 to 7000 at least"},
      {"cells read as a plan", [&](const modello&) { return dat; }, piano,
       "unknown tag 25606 at byte 12 (a plan holds tags 0, 2 and 5 only)"},
  };
  for (const caso_guasto& c : casi) {
    // The case name goes with the failure, so the case that broke is named.
    EXPECT_EQ(c.leggi(c.byte(m)), c.messaggio) << c.nome;
  }
}

TEST(LetturaBinariTest, AnEndlessPlanIsRefusedWithoutReadingItAll) {
  // Empty elements beyond the largest plan: refused once the limit is passed.
  const std::string byte(2 * (2 * 1007001 + 1), '\0');
  // The buffer holds 2014003 two-byte empty elements, one more than 2 × 1007001, the count for
  // metres 0 to 1007000.
  const lettura<tracciato_piano> p = leggi_tracciato(byte);
  ASSERT_FALSE(p.ok());
  EXPECT_EQ(p.errore(),
            "oversized: more than 2014002 elements, the most a plan of metres 0 to 1007000 holds");
}
