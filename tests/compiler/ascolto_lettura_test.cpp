/*
 * Tests the listener hook of the reading. A listener is told each row, value, fault, stop and cell
 * write. It must not change the built files, must see each value as written with its line and
 * column, may ask to read on past a stop, and hears the previous content of each overwritten cell.
 * One recording listener serves every case.
 */
#include "compiler/ascolto_lettura.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/compila_scenario.h"
#include "output/file_binari.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "sources/scenario_portato.h"

namespace {

// Notes every row, value and cell written, as "line:column row k=text", and
// where the reading stopped.
class ascolto_annotato : public ascolto_lettura {
 public:
  explicit ascolto_annotato(bool prosegui) : prosegui_(prosegui) {}

  // Columns count from 1, and a leading blank moves the token to column 2, as in 4:2 below.
  void riga_iniziata(const descrizione_riga& r, const campo_visto& t) override {
    eventi.push_back(std::to_string(t.riga) + ":" + std::to_string(t.colonna) + " " +
                     std::string(r.nome));
  }
  void valore(const descrizione_riga&, size_t k, const campo_visto& c) override {
    eventi.push_back(std::to_string(c.riga) + ":" + std::to_string(c.colonna) + " " +
                     std::to_string(k) + "=" + std::string(c.testo));
  }
  // Only a row that ends the reading leaves a mark, as the single word stop.
  void riga_finita(const descrizione_riga&, bool prosegue) override {
    if (!prosegue) eventi.push_back("stop");
  }
  void guasto_registrato(const guasto& g) override {
    eventi.push_back("fault " + std::to_string(g.codice) + " line " + std::to_string(g.riga));
  }
  // Keeps the cell's index and the type it held before the write.
  void cella_scritta(int64_t i, const cella& prima) override { celle.push_back({i, prima.tipo}); }
  // The answer fixed at construction decides whether the reading goes on past a stop.
  bool prosegui_dopo_fermata() override { return prosegui_; }

  std::vector<std::string> eventi;
  std::vector<std::pair<int64_t, uint8_t>> celle;

 private:
  bool prosegui_;
};

// Compiles the carried scenario and train number from these two texts, with j at 1 and the given
// listener, which may be null.
esito_compilazione compila(const std::string& linea, const std::string& treno, ascolto_lettura* a) {
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, linea);
  fonte.metti(testo_sorgente::treno, treno);
  return compila_scenario({scenario_portato, treno_portato, 1, a}, fonte);
}

// A service text with no rows, so every row heard comes from the line text.
const std::string treno_vuoto = "[generale]\r\n[fine]\r\n";

}  // namespace

TEST(AscoltoLetturaTest, AHeardBuildWritesTheBytesOfAnUnheardOne) {
  ascolto_annotato a(false);
  const esito_compilazione sentito = compila(dati_linea(), dati_treno(), &a);
  const esito_compilazione solo = compila(dati_linea(), dati_treno(), nullptr);
  ASSERT_EQ(sentito.come, fine_build::completata);
  EXPECT_FALSE(a.eventi.empty());
  EXPECT_FALSE(a.celle.empty());
  // The three encodings must match byte for byte, so listening has left the model unchanged.
  EXPECT_EQ(codifica_tracciato(sentito.m), codifica_tracciato(solo.m));
  EXPECT_EQ(codifica_tabella(sentito.m), codifica_tabella(solo.m));
  EXPECT_EQ(codifica_celle(sentito.m), codifica_celle(solo.m));
}

// Each row is heard with its token, then each value as written, with the
// line and column the field began on.
TEST(AscoltoLetturaTest, EveryValueIsHeardAsWrittenWhereItStands) {
  ascolto_annotato a(false);
  compila(
      "[generale]\r\nlunghezza percorso,  5000\r\n[pendenze]\r\n pendenza, 500 , -7x\r\n"
      "[fine]\r\n\r\n",
      treno_vuoto, &a);
  // Column 22 is where 5000 begins after two blanks, and -7x is heard as its raw text. Section
  // headers and the blank last line never appear as rows.
  const std::vector<std::string> attesi = {
      "2:1 route length", "2:22 0=5000", "4:2 gradient change", "4:12 0=500", "4:18 1=-7x",
  };
  EXPECT_EQ(a.eventi, attesi);
}

// A listener that asks to read on past a stop hears the rows after it; the
// compiler alone stops there.
TEST(AscoltoLetturaTest, AReadingAskedToGoOnHearsTheRowsPastAStop) {
  const std::string linea =
      "[generale]\r\nlunghezza percorso, 5000\r\n[cartelli]\r\n"
      "cartello indicatore, 1050, (A)\r\ncartello indicatore, 1050, (B)\r\n"
      "cartello indicatore, 2050, (C)\r\n[fine]\r\n\r\n";
  ascolto_annotato fermo(false), avanti(true);
  compila(linea, treno_vuoto, &fermo);
  compila(linea, treno_vuoto, &avanti);
  // Keeps the name board rows that come after the stop mark; with a listener that stops, none
  // should follow.
  const auto dopo_lo_stop = [](const std::vector<std::string>& e) {
    std::vector<std::string> r;
    bool fermato = false;
    for (const std::string& x : e) {
      if (fermato && x.find(" name board") != std::string::npos) r.push_back(x);
      fermato = fermato || x == "stop";
    }
    return r;
  };
  EXPECT_EQ(dopo_lo_stop(fermo.eventi), std::vector<std::string>{});
  EXPECT_EQ(dopo_lo_stop(avanti.eventi), std::vector<std::string>{"6:1 name board"});
}

// The stop cell of a station is written over whatever the cell held: the
// listener hears what was there.
TEST(AscoltoLetturaTest, ACellWrittenOverAnObjectIsHeardWithWhatItHeld) {
  ascolto_annotato a(false);
  compila(
      "[generale]\r\nlunghezza percorso, 20000\r\n[cartelli]\r\n"
      "indicatori_vmax, 3050, 100, 110, 120, 0, 100, 110, 120, 0\r\n[fine]\r\n\r\n",
      "[generale]\r\n[stazioni]\r\n"
      "stazione, 0, 8, 500, 1, 0, 0, 4, 1, 0, 2, 1, 1, 1, 8, 15, 0, CASALE\r\n"
      "stazione, 2850, 12, 600, 0, 1, 0, 1, 1, 0, 4, 1, 1, 60, 8, 24, 0, COLLE\r\n[fine]\r\n",
      &a);
  bool sovrascritta = false;
  // Cell 62 must be heard as written while it still held the speed indicator type.
  for (const auto& [i, tipo] : a.celle) sovrascritta |= i == 62 && tipo == tipo_indicatori_v_max;
  EXPECT_TRUE(sovrascritta);
}
