/*
 * Checks the one-line text given for each recorded fault. It names the file and line the fault
 * came from, or the completion pass or the compiler when there is no source, then gives the code,
 * the position, the description and what stood in the way. Each case is registered into a fresh
 * model and read back. The later tests check that the run's line is that of its last fault, and
 * that a stop caused by an earlier fault repeats that fault's line.
 */
#include "check/riga_guasto.h"

#include <gtest/gtest.h>

#include <string>

#include "compiler/memorizza_dati.h"
#include "model/codici_errore.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"

namespace {

// The paths are only named in the texts: a line-text fault is prefixed with the first, a
// service-text fault with the second.
const std::filesystem::path linea = "dir/X_linea.txt";
const std::filesystem::path treno = "dir/X_7-.txt";

guasto occupata(int32_t codice, int32_t posizione, int64_t indice, cella contenuto,
                std::optional<std::string> nome = std::nullopt) {
  guasto g{.codice = codice, .posizione = posizione, .origine = origine_errore::treno, .riga = 3};
  g.ostacolo.tipo = intralcio::genere::cella_occupata;
  g.ostacolo.indice = indice;
  g.ostacolo.contenuto = contenuto;
  g.ostacolo.nome = std::move(nome);
  return g;
}

// Registers the fault in an empty model and renders the entry the model kept, so the test covers
// what registra_guasto stores as well as the rendering.
std::string riga_di(const guasto& g) {
  modello m;
  registra_guasto(m, g);
  return riga_di_guasto(m, m.guasti.back(), linea, treno);
}

}  // namespace

TEST(RigaGuastoTest, EachFaultSaysWhereItCameFromAndWhatStoodInTheWay) {
  guasto fuori{.codice = errore_cartello_occupato,
               .posizione = -200,
               .origine = origine_errore::linea,
               .riga = 5};
  fuori.ostacolo = {.tipo = intralcio::genere::fuori_griglia, .indice = -3, .ultima_cella = 140};
  guasto fine{.codice = errore_oltre_griglia,
              .posizione = 16950,
              .origine = origine_errore::treno,
              .riga = 6};
  fine.ostacolo = {.tipo = intralcio::genere::fine_griglia, .ultima_cella = 340, .limite = 16200};
  guasto vicina{.codice = errore_stazioni_vicine,
                .posizione = 900,
                .origine = origine_errore::treno,
                .riga = 3};
  vicina.ostacolo = {.tipo = intralcio::genere::area_vicina,
                     .voce = 2,
                     .inizio = 800,
                     .nome_voce = "BETA",
                     .fine_precedente = 500,
                     .nome_precedente = "ALFA"};
  // The expected texts show cell i as the span i*50 to i*50+49 m, e.g. cell 75 as 3750 to 3799 m.
  // A fault with no line drops the :N, and one with no source is headed completion pass or
  // compiler.
  const struct {
    const char* caso;
    guasto g;
    std::string riga;
  } casi[] = {
      {"a stop cell", occupata(16, 400, 9, {.tipo = tipo_fermata, .valore_1 = 1}, "ALFA"),
       "dir/X_7-.txt:3: fault 16 at 400 m: signal on a cell that is already taken: cell 9 (450 to "
       "499 m) holds the stop cell of station \"ALFA\" (record 1)"},
      {"a station name that would retitle a terminal",
       occupata(16, 400, 9, {.tipo = tipo_fermata, .valore_1 = 1}, "A\x1b]0;X\x07\"B\\"),
       "dir/X_7-.txt:3: fault 16 at 400 m: signal on a cell that is already taken: cell 9 (450 to "
       "499 m) holds the stop cell of station \"A\\x1b]0;X\\x07\\\"B\\\\\" (record 1)"},
      {"a stop cell of a record that does not exist",
       occupata(16, 400, 9, {.tipo = tipo_fermata, .valore_1 = 300}),
       "dir/X_7-.txt:3: fault 16 at 400 m: signal on a cell that is already taken: cell 9 (450 to "
       "499 m) holds the stop cell of station  (record 300)"},
      {"a name board in the code page",
       occupata(18, 1000, 21, {.tipo = tipo_cartello, .valore_1 = 80}, "(CITT\xC0)"),
       "dir/X_7-.txt:3: fault 18 at 1000 m: slow-down start on a cell that is already taken: cell "
       "21 (1050 to 1099 m) holds the name board \"(CITT\xC3\x80)\""},
      {"a code point", occupata(7, 2600, 52, {.tipo = tipo_codice, .valore_1 = 270}),
       "dir/X_7-.txt:3: fault 7 at 2600 m: code point on a cell that is already taken: cell 52 "
       "(2600 to 2649 m) holds a code point with the code 270"},
      {"a signal", occupata(20, 5000, 75, {.tipo = tipo_segnale}),
       "dir/X_7-.txt:3: fault 20 at 5000 m: slow-down pre-warning cells already taken: cell 75 "
       "(3750 to 3799 m) holds a signal"},
      {"a cell outside the grid", fuori,
       "dir/X_linea.txt:5: fault 6 at -200 m: name board on a cell that is already taken: cell -3 "
       "lies outside the grid (cells 0 to 140)"},
      {"the end of the grid", fine,
       "dir/X_7-.txt:6: fault 15 at 16950 m: position beyond the end of the cell grid: the grid "
       "ends with cell 340 (17000 to 17049 m); positions up to 16200 m are accepted"},
      {"the station area before", vicina,
       "dir/X_7-.txt:3: fault 22 at 900 m: station area starts less than 350 m after the previous "
       "station's area: station \"BETA\" (record 2) starts at 800 m, station \"ALFA\" ends at 500 "
       "m"},
      {"a run-time failure",
       {.codice = errore_esecuzione,
        .origine = origine_errore::linea,
        .riga = 2,
        .motivo = "number beyond 32 bits"},
       "dir/X_linea.txt:2: fault 25: run-time failure while reading the source texts: number "
       "beyond 32 bits"},
      {"a fault of no line",
       {.codice = errore_progressiva, .origine = origine_errore::linea},
       "dir/X_linea.txt: fault 2: a kilometric-progressive change whose position or value is not "
       "a multiple of 50"},
      {"the completion pass",
       {.codice = errore_codice_finestra,
        .posizione = 1000,
        .origine = origine_errore::completamento},
       "completion pass: fault 12 at 1000 m: no free cell in a window before a slow-down start"},
      {"no text",
       {.codice = errore_area_stazione},
       "compiler: fault 24: station area ends at or before 100 m"},
  };
  // Each case is named in its failure message. The record 300 case has an empty name, hence two
  // blanks before (record, and the name board case shows byte C0 rendered as C3 80.
  for (const auto& c : casi) EXPECT_EQ(riga_di(c.g), c.riga) << c.caso;
}

TEST(RigaGuastoTest, TheLastFaultIsTheLineOfARun) {
  modello m;
  // An empty model has no fault, so the run's line is empty.
  EXPECT_EQ(riga_guasto(m, linea, treno), "");
  // A code with no fault value behind it is still told.
  m.codice_errore = 13;
  m.posizione_errore = 50;
  // With only the code and position set, the text is still built from them, headed compiler since
  // no source is known.
  EXPECT_EQ(riga_guasto(m, linea, treno),
            "compiler: fault 13 at 50 m: no free cell for a code point through or after a "
            "slow-down");
  // Once a fault is registered it is the last one, and it gives the run's line instead of the bare
  // code.
  registra_guasto(m,
                  {.codice = errore_troppe_stazioni, .origine = origine_errore::treno, .riga = 80});
  EXPECT_EQ(riga_guasto(m, linea, treno),
            "dir/X_7-.txt:80: fault 10: too many stations for the table beside the name boards");
}

TEST(RigaGuastoTest, AStopCausedByALineTextFaultNamesBothLines) {
  // The carried texts with a gradient change past the grid as line 61 of
  // the line text: the service text stops at its first signal, line 56.
  std::string testo_linea = dati_linea();
  const std::string dopo = "pendenza,  215050,   0\r\n";
  // Inserting right after the gradient row at 215050 leaves the rest of the carried text
  // unchanged. The new row at 300000 m lies past the grid, which ends at cell 4480.
  testo_linea.insert(testo_linea.find(dopo) + dopo.size(), "pendenza , 300000 , 1\r\n");
  modello m;
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, testo_linea);
  fonte.metti(testo_sorgente::treno, dati_treno());
  memorizza_dati(m, fonte);
  // Two faults: the line text's own, then the service text's stop, which gives its own line and
  // position and repeats the first in full.
  ASSERT_EQ(m.guasti.size(), 2u);
  const std::string causa =
      "dir/X_linea.txt:61: fault 15 at 300000 m: position beyond the end of the cell grid: the "
      "grid ends with cell 4480 (224000 to 224049 m); positions up to 223900 m are accepted";
  EXPECT_EQ(riga_di_guasto(m, m.guasti[0], linea, treno), causa);
  EXPECT_EQ(riga_di_guasto(m, m.guasti[1], linea, treno),
            "dir/X_7-.txt:56: stopped at 2550 m by the fault recorded before it: " + causa);
  // The run's line is the stop's, the last recorded, which already carries the cause.
  EXPECT_EQ(riga_guasto(m, linea, treno), riga_di_guasto(m, m.guasti[1], linea, treno));
}
