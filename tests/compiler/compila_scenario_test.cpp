/*
 * Tests compila_scenario on texts held in memory. For each pair of texts, present or absent, it
 * checks how the build ended, the fault recorded, which texts were read, the deletions it lists
 * and the kinds of file to write. The source itself keeps both texts, since deletions are only
 * reported.
 */
#include "compiler/compila_scenario.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Texts held in memory that also note which the build read.
class fonte_contata : public fonte_in_memoria {
 public:
  // Notes each read before answering, so the order and count of reads can be compared.
  std::optional<std::string> leggi(testo_sorgente quale) override {
    letti.push_back(quale);
    return fonte_in_memoria::leggi(quale);
  }
  std::vector<testo_sorgente> letti;
};

// Route length 0 with one gradient row; the service text's only row is a coach count of 5.
const std::string linea_corta =
    "[generale]\r\nlunghezza percorso, 0\r\n[pendenze]\r\npendenza, 500, -7\r\n[fine]\r\n\r\n";
const std::string treno_corto = "[generale]\r\nnumero vetture, 5\r\n[fine]\r\n";

std::vector<genere_file> generi(const esito_compilazione& e) {
  std::vector<genere_file> r;
  for (const file_uscita* f : e.file) r.push_back(f->genere);
  return r;
}

// Short names that keep the table of cases readable.
constexpr testo_sorgente L = testo_sorgente::linea;
constexpr testo_sorgente T = testo_sorgente::treno;
constexpr genere_file piano = genere_file::tracciato;
constexpr genere_file sim = genere_file::tabella;
constexpr genere_file dat = genere_file::celle;

}  // namespace

// The build reads and deletes nothing itself: it says what the compiler read
// and deleted, how it ended and which files are to be written.
TEST(CompilaScenarioTest, TheBuildSaysHowItEndedWhatItDeletedAndWhatToWrite) {
  // j is passed as the third part of the request, and here 0 drops the plan file. A missing
  // service text lists the line text twice among the deletions.
  const struct {
    const char* nome;
    std::optional<std::string> linea, treno;
    int32_t j;
    fine_build come;
    int32_t codice;  // the fault recorded
    std::vector<testo_sorgente> letti, eliminati;
    std::vector<genere_file> file;
  } casi[] = {
      {"no text at all", {}, {}, 1, fine_build::griglia_assente, 101, {L}, {}, {}},
      {"a line text without a route length",
       "[generale]\r\nsfondo uno, 1\r\n[fine]\r\n\r\n",
       treno_corto,
       1,
       fine_build::griglia_assente,
       25,
       {L},
       {L, T},
       {}},
      {"a line text stopped by a fault leaves the service text unread",
       "[generale]\r\nlunghezza percorso, 0\r\n[cartelli]\r\ncartello indicatore, 1050, (A)\r\n"
       "cartello indicatore, 1060, (B)\r\n[fine]\r\n\r\n",
       treno_corto,
       1,
       fine_build::completata,
       6,
       {L},
       {L},
       {piano, sim, dat}},
      {"no service text",
       linea_corta,
       {},
       1,
       fine_build::completata,
       25,
       {L, T},
       {L, L, T},
       {piano, sim, dat}},
      {"both texts, the plan asked for",
       linea_corta,
       treno_corto,
       1,
       fine_build::completata,
       0,
       {L, T},
       {L, T},
       {piano, sim, dat}},
      {"both texts, no plan",
       linea_corta,
       treno_corto,
       0,
       fine_build::completata,
       0,
       {L, T},
       {L, T},
       {sim, dat}},
      {"a signal in the integrity slot",
       linea_corta,
       "[generale]\r\nsegnale, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0\r\n[fine]\r\n",
       1,
       fine_build::errore_box,
       0,
       {L, T},
       {L, T},
       {}},
  };
  // SCOPED_TRACE names the case in every failure inside the loop body.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    fonte_contata fonte;
    if (c.linea) fonte.metti(L, *c.linea);
    if (c.treno) fonte.metti(T, *c.treno);
    const esito_compilazione e = compila_scenario({"Prova", "7", c.j}, fonte);
    EXPECT_EQ(e.come, c.come);
    EXPECT_EQ(e.m.codice_errore, c.codice);
    EXPECT_EQ(fonte.letti, c.letti);
    EXPECT_EQ(e.eliminati, c.eliminati);
    EXPECT_EQ(generi(e), c.file);
    // Nothing was deleted from the source itself.
    EXPECT_EQ(fonte.presente(L), c.linea.has_value());
    EXPECT_EQ(fonte.presente(T), c.treno.has_value());
  }
}

// A different set of signal values in the integrity slot ends the same way but with the error
// number 1251.
TEST(CompilaScenarioTest, TheIntegrityCheckNamesItsErrorNumber) {
  fonte_in_memoria fonte;
  fonte.metti(L, linea_corta);
  fonte.metti(T, "[generale]\r\nsegnale, 0, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0\r\n[fine]\r\n");
  const esito_compilazione e = compila_scenario({"Prova", "7", 1}, fonte);
  EXPECT_EQ(e.come, fine_build::errore_box);
  EXPECT_EQ(e.numero_errore, 1251);
}

TEST(CompilaScenarioTest, TheModelCarriesTheNamesAndTheStamp) {
  fonte_in_memoria fonte;
  fonte.metti(L, linea_corta);
  fonte.metti(T, treno_corto);
  const esito_compilazione e = compila_scenario({"Prova", "7", 1}, fonte);
  ASSERT_EQ(e.come, fine_build::completata);
  EXPECT_EQ(e.m.tabella[voce_scenario].nome, "Prova");
  EXPECT_EQ(e.m.tabella[voce_treno].nome, "7");
  // The coach count of 5 from the service text shows up in the route record's position field.
  EXPECT_EQ(e.m.tabella[voce_percorso].posizione, 5);
  // 5121 is the marker the stamping writes into cell 1, as the stamping tests also expect.
  EXPECT_EQ(e.m.celle[1].valore_1, 5121);
  EXPECT_TRUE(e.m.tracciato.presente());
}
