// File sets that no text can have produced: each is the carried scenario's
// compiled files with one thing changed, and each is refused with a message
// naming the file, the record, cell or metre, and what is wrong.
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "decompiler/decompila.h"
#include "decompiler/verifica.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "support/piano_cambiato.h"

namespace {

// The model is compiled once, on first use, into a function-local static. Every case copies it, so
// one case's change never reaches the next. The 1 asks for the plan, which the tracciato cases
// need.
const modello& carried() {
  static const esito_compilazione b =
      compila_testi(dati_linea(), dati_treno(), "Alvena_Brisco2", "57291", 1);
  return b.m;
}

// One refusal: cambia alters the copy, and file and motivo are the exact file and message the
// rifiuto must carry.
struct caso {
  const char* etichetta;
  std::function<void(modello&)> cambia;
  file_scenario file;
  std::string motivo;
};

}  // namespace

TEST(RifiutiDecompilaTest, EachFileSetNoTextCanHaveProducedIsRefusedWithItsReason) {
  // Cells are 50 m each, so cell n spans 50n to 50n + 49 m: cell 100 is 5000 to 5049 m, and cell 5
  // is 250 to 299 m. The integrity case moves the stored code by one, from 2408 to 2409.
  const caso casi[] = {
      {"a cell of a type no line places", [](modello& m) { m.celle[100].tipo = 7; },
       file_scenario::celle,
       "cell 100 (5000 to 5049 m): tipo is 7, not a cell type any placement writes"},
      {"a value in a cell where nothing stands", [](modello& m) { m.celle[5].valore_3 = 4; },
       file_scenario::celle,
       "cell 5 (250 to 299 m): no object stands there, yet it holds values that only an "
       "object's line writes"},
      {"cells that disagree with the route length", [](modello& m) { m.celle.pop_back(); },
       file_scenario::celle,
       "4480 cells, but the route length of 217000 m (record 84) gives 4481 (cells 0 to 4480)"},
      {"a route length beyond the longest",
       [](modello& m) { m.tabella[voce_percorso].fine = 1000001; }, file_scenario::tabella,
       "record 84: route length 1000001 m is outside 0 to 1000000"},
      {"a plan that disagrees with the route length",
       [](modello& m) {
         // A plan built afresh, with its last metre one short of the carried plan's, replaces the
         // carried plan. The message sets metres 0 to 223999 against the 224000 that the route
         // length calls for.
         tracciato_piano t;
         t.crea(m.tracciato.ultimo_metro() - 1);
         m.tracciato = piano_modello(t);
       },
       file_scenario::tracciato,
       "metres 0 to 223999, but the route length of 217000 m (record 84) gives metres 0 to "
       "224000"},
      {"a plan metre that no curve class lays",
       [](modello& m) {
         // Adding 0.5 to coordinate 0 at metre 5000 bends the step from metre 4999 by an amount
         // that matches no curve class.
         cambia_piano(m,
                      [](tracciato_piano& t) { t.metti_doppio(5000, 0, t.valore(5000, 0) + 0.5); });
       },
       file_scenario::tracciato,
       "metre 5000: the step from the metre before turns by no curve class (nor is it "
       "straight)"},
      {"a plan laid after an empty metre",
       [](modello& m) {
         // An Integer is written into both columns of metre 9000, where only metres 0 and 1 may
         // hold one.
         cambia_piano(m, [](tracciato_piano& t) {
           t.metti_intero(9000, 0, 0);
           t.metti_intero(9000, 1, 0);
         });
       },
       file_scenario::tracciato, "metre 9000: an Integer where only metres 0 and 1 hold one"},
      {"record 0 written", [](modello& m) { m.tabella[0].nome = "X"; }, file_scenario::tabella,
       "record 0 (unused): nome is not empty, where this record holds no name"},
      {"a field of a fixed record no line writes", [](modello& m) { m.tabella[84].tps = 3; },
       file_scenario::tabella, "record 84 (route): tps is 3, where this record holds 0"},
      {"a scenario name that is not the files'",
       [](modello& m) { m.tabella[voce_scenario].nome = "Altro"; }, file_scenario::tabella,
       "record 85: names the scenario \"Altro\", but the files are named after "
       "\"Alvena_Brisco2\" (--name)"},
      {"an integrity code that is not the names'", [](modello& m) { m.celle[1].valore_2 += 1; },
       file_scenario::celle,
       "cell 1 (50 to 99 m): integrity marker 5121 and code 2409, where the build stamps 5121 "
       "and 2408"},
      {"a repetition of 7 codes", [](modello& m) { m.tabella[voce_treno].posizione = 7; },
       file_scenario::tabella,
       "record 86: signal repetition of 7 codes up to 215000 m: a line gives 4 or 9 codes, and 0 "
       "when the end is 0"},
      {"progressive changes out of order",
       [](modello& m) { m.tabella[voce_progressiva_tre].inizio = 100; }, file_scenario::tabella,
       "record 81: records 81 to 83 are not three kilometric-progressive changes in the order "
       "the build puts them (descending positions)"},
      {"a name board pointing at a station's record",
       [](modello& m) {
         // Boards reading record 80 are pointed at record 1, which is a station's record; the
         // refusal names cell 125.
         for (cella& c : m.celle) {
           if (c.tipo == tipo_cartello && c.valore_1 == 80) c.valore_1 = 1;
         }
       },
       file_scenario::celle,
       "cell 125 (6250 to 6299 m): a name board whose text would stand in record 1, but board "
       "texts fill records 80 down to 2"},
      {"a board text no line can carry", [](modello& m) { m.tabella[80].nome = "A, B"; },
       file_scenario::tabella,
       "record 80: the board text \"A, B\" cannot stand in a line (a comma, a line end or blanks "
       "around it)"},
      {"a board text that would clear a terminal",
       [](modello& m) { m.tabella[80].nome = "A\x1b[2J, B"; }, file_scenario::tabella,
       "record 80: the board text \"A\\x1b[2J, B\" cannot stand in a line (a comma, a line end "
       "or blanks around it)"},
      {"a stop cell of a record with no station",
       [](modello& m) {
         // Stop cells of record 2 are pointed at record 40, which holds no station, so the cell at
         // 4900 m has no area to end.
         for (cella& c : m.celle) {
           if (c.tipo == tipo_fermata && c.valore_1 == 2) c.valore_1 = 40;
         }
       },
       file_scenario::celle,
       "cell 98 (4900 to 4949 m): the stop cell of record 40, which holds no station whose area "
       "ends here"},
      {"a station area its kind does not give", [](modello& m) { m.tabella[2].fine += 100; },
       file_scenario::tabella,
       "record 2: station \"ROMA TIBURTINA\" of kind 2: its area 4100 to 5050 m is not centred "
       "on 4500 m"},
      {"a station name no line can carry", [](modello& m) { m.tabella[3].nome = " SETTEBAGNI"; },
       file_scenario::tabella,
       "record 3: station \" SETTEBAGNI\" of kind 26: the name cannot stand in a line (a comma, "
       "a line end or blanks around it)"},
      {"stations with a gap between them", [](modello& m) { m.tabella[4] = voce{}; },
       file_scenario::tabella,
       "record 4: empty, but record 27 holds a station: stations fill the records from 1 "
       "without a gap"},
  };
  // Each case starts from a fresh copy of the carried model, changes one thing and must be
  // refused. Both the file and the whole message are compared, so rewording a message fails here.
  for (const caso& k : casi) {
    SCOPED_TRACE(k.etichetta);
    modello m = carried();
    k.cambia(m);
    const auto r = decompila(file_del_modello(m));
    ASSERT_TRUE(std::holds_alternative<rifiuto>(r));
    EXPECT_EQ(std::get<rifiuto>(r).file, k.file);
    EXPECT_EQ(std::get<rifiuto>(r).motivo, k.motivo);
  }
}
