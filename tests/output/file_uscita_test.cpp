#include "output/file_uscita.h"

#include <gtest/gtest.h>

#include "compiler/memo_tracciato.h"
#include "decompiler/verifica.h"
#include "output/file_binari.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "support/scenario_di_prova.h"

namespace {

// A grid of cells 0 to 140 and a plan of metres 0 to 7000, nothing laid.
modello con_piano_vuoto() {
  modello m;
  m.j = 1;
  dimensiona(m, 0);
  return m;
}

const modello& carried() {
  static const esito_compilazione b =
      compila_testi(dati_linea(), dati_treno(), "Alvena_Brisco2", "57291", 1);
  return b.m;
}

}  // namespace

TEST(FileUscitaTest, EachFileDecodesWhatItsEncoderWrites) {
  const modello m = scenario_di_prova();
  for (const file_uscita& f : file_del_build) {
    const std::string byte = in_memoria(f.metti, m);
    modello letto;
    const std::optional<std::string> errore = f.decodifica(byte, letto);
    EXPECT_FALSE(errore) << f.descrizione << ": " << *errore;
    EXPECT_EQ(in_memoria(f.metti, letto), byte) << f.descrizione;
    EXPECT_EQ(&file_di(f.genere), &f);
  }
}

TEST(FileUscitaTest, EachFileRefusesTheBytesOfTheOthers) {
  const modello m = scenario_di_prova();
  for (const file_uscita& f : file_del_build) {
    for (const file_uscita& altro : file_del_build) {
      if (&altro == &f) continue;
      modello letto;
      EXPECT_TRUE(f.decodifica(in_memoria(altro.metti, m), letto))
          << f.descrizione << " took a " << altro.descrizione;
    }
  }
}

// The room of each file is taken before it is written: its size must be known
// exactly beforehand, for a plan read back from a file as for one laid by the
// line reader, cut short by a fault or not.
TEST(FileUscitaTest, EachFileHoldsTheBytesForeseenForIt) {
  modello interrotto = con_piano_vuoto();
  inizia_tracciato(interrotto);
  int32_t cursore = 2;
  ASSERT_TRUE(memo_curva(interrotto, cursore, 300, 400, "curvas3") == std::nullopt);
  modello senza_inizio = con_piano_vuoto();
  cursore = 2;
  completa_tracciato(senza_inizio, cursore);
  modello con_nomi_lunghi = scenario_di_prova();
  con_nomi_lunghi.tabella[5].nome = std::string(70000, 'N');
  const struct {
    const char* etichetta;
    modello m;
  } casi[] = {
      {"a plan read back from a file", scenario_di_prova()},
      {"the plan the line reader lays", carried()},
      {"a plan laid part way", std::move(interrotto)},
      {"a plan laid without its first two metres", std::move(senza_inizio)},
      {"a name longer than a length can tell", std::move(con_nomi_lunghi)},
  };
  for (const auto& k : casi) {
    for (const file_uscita& f : file_del_build) {
      EXPECT_EQ(f.dimensione(k.m), in_memoria(f.metti, k.m).size())
          << k.etichetta << ": " << f.descrizione;
    }
  }
}
