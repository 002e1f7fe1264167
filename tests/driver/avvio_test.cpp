#include "driver/avvio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "driver/lettura_sicura.h"
#include "driver/nomi_file.h"
#include "driver/scrittura_file.h"
#include "driver/stato_uscita.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "support/cartella_temporanea.h"
#include "support/disco_pieno.h"

TEST(AvvioTest, AServiceTextThatCannotBeWrittenStopsTheRunAfterTheLineText) {
  cartella_temporanea c;
  const nomi_file nomi = nomi_per(scenario_portato, treno_portato);
  std::filesystem::create_directory(c / nomi.treno_txt);
  std::ostringstream schermo;
  const esito_avvio e = avvio(*finestra_console(schermo), c.percorso());
  EXPECT_EQ(e.stato, uscita_file_non_scritto);
  EXPECT_NE(e.messaggio.find((c / nomi.treno_txt).string() + ": "), std::string::npos)
      << e.messaggio;
  EXPECT_EQ(leggi_tutto(c / nomi.linea_txt), dati_linea());
  EXPECT_EQ(elenco(c.percorso()), "Alvena_Brisco2_57291-.txt\nAlvena_Brisco2_linea.txt\n");
}

TEST(AvvioTest, ACompleteRunCompilesBothTextsAndLeavesTheDocumentsAndTheBinaryFiles) {
  cartella_temporanea c;
  // Texts left by an interrupted run, longer than the new ones: were anything
  // of them left, the compiler would meet it.
  const nomi_file nomi = nomi_per(scenario_portato, treno_portato);
  scrivi_tutto(c / nomi.linea_txt,
               dati_linea() + "indicatori_vmax, 1050, 1, 1, 1, 1, 1, 1, 1, 1\r\n[fine]\r\n");
  scrivi_tutto(c / nomi.treno_txt,
               dati_treno() + "segnale, 2550, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1\r\n[fine]\r\n");
  std::ostringstream schermo;
  const esito_avvio e = avvio(*finestra_console(schermo), c.percorso());
  EXPECT_EQ(e.stato, uscita_riuscita) << e.messaggio;
  EXPECT_EQ(elenco(c.percorso()),
            "Alvena_Brisco2_57291.dat\n"
            "Alvena_Brisco2_57291.sim\n"
            "Alvena_Brisco2_57291_note.txt\n"
            "Alvena_Brisco2_57291_rallentamenti.txt\n"
            "Alvena_Brisco2_57291_scheda_treno.txt\n"
            "Alvena_Brisco2_linea.dat\n");
  // 15 bytes for each cell 0 to 4480, and the plan of metres 0 to 224000 as
  // tagged values (docs/formati.md).
  EXPECT_EQ(std::filesystem::file_size(c / "Alvena_Brisco2_57291.dat"), 15u * 4481u);
  EXPECT_EQ(std::filesystem::file_size(c / "Alvena_Brisco2_linea.dat"), 20u * 224000u - 36u);
}

// A write that fails half-way, as on a full disk: the run stops there and
// says which file, older files stay as they were (all three binary files
// when it is one of them), no temporary file is left.
namespace {

// The files of a run in the order the run writes them.
std::vector<std::string> in_ordine_di_scrittura() {
  const nomi_file n = nomi_per(scenario_portato, treno_portato);
  return {n.linea_txt,
          n.treno_txt,
          n.note,
          n.rallentamenti,
          n.scheda,
          n.di(genere_file::tracciato),
          n.di(genere_file::tabella),
          n.di(genere_file::celle)};
}

std::string vecchio(const std::string& nome) {
  return "older " + nome + "\r\n";
}

class AvvioScritturaFallita : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(AvvioScritturaFallita, StopsAtTheFileAndKeepsTheOlderOnes) {
  const std::vector<std::string> nomi = in_ordine_di_scrittura();
  const size_t k = static_cast<size_t>(GetParam());
  cartella_temporanea c;
  for (const std::string& n : nomi) scrivi_tutto(c / n, vecchio(n));

  disco_pieno_per() = nomi[k];
  imposta_scrittura(disco_pieno);
  std::ostringstream uscita;
  auto f = finestra_console(uscita);
  const esito_avvio e = avvio(*f, c.percorso());
  imposta_scrittura(nullptr);

  EXPECT_EQ(e.stato, uscita_file_non_scritto);
  EXPECT_EQ(e.messaggio, (c / nomi[k]).string() + ": No space left on device");
  // The texts are deleted by the compiler, which runs only once all five
  // texts are written. The binary files are replaced as one set: a failure
  // in any of them keeps all three older ones.
  constexpr size_t primo_binario = 5;
  const size_t primo_vecchio = std::min(k, primo_binario);
  std::string attesi;
  std::vector<std::string> presenti = nomi;
  if (k >= primo_binario) presenti.erase(presenti.begin(), presenti.begin() + 2);
  std::sort(presenti.begin(), presenti.end());
  for (const std::string& n : presenti) attesi += n + "\n";
  EXPECT_EQ(elenco(c.percorso()), attesi);
  for (size_t i = 0; i < nomi.size(); ++i) {
    if (i >= primo_vecchio) {
      EXPECT_EQ(leggi_tutto(c / nomi[i]), vecchio(nomi[i])) << nomi[i];
    } else if (k < primo_binario) {
      EXPECT_NE(leggi_tutto(c / nomi[i]), vecchio(nomi[i])) << nomi[i];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFileOfARun, AvvioScritturaFallita, ::testing::Range(0, 8));

namespace {

// The text whose reads fail as on a broken disk; every other file reads
// normally.
std::string testo_guasto;

long guasta_il_testo(int fd, void* dati, unsigned long n) {
  if (nome_del_descrittore(fd) != testo_guasto) return ::read(fd, dati, n);
  errno = EIO;
  return -1;
}

class AvvioLetturaFallita : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(AvvioLetturaFallita, StopsWithTheTextNamedLeavingNeitherTextAndTheOlderBinaryFiles) {
  const std::vector<std::string> nomi = in_ordine_di_scrittura();
  testo_guasto = nomi[static_cast<size_t>(GetParam())];
  cartella_temporanea c;
  for (size_t i = 5; i < nomi.size(); ++i) scrivi_tutto(c / nomi[i], vecchio(nomi[i]));
  imposta_lettura(guasta_il_testo);
  std::ostringstream uscita;
  const esito_avvio e = avvio(*finestra_console(uscita), c.percorso());
  imposta_lettura(nullptr);

  EXPECT_EQ(e.stato, uscita_file_non_scritto);
  EXPECT_EQ(e.messaggio, (c / testo_guasto).string() + ": Input/output error");
  for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(std::filesystem::exists(c / nomi[i])) << nomi[i];
  for (size_t i = 2; i < 5; ++i) EXPECT_TRUE(std::filesystem::exists(c / nomi[i])) << nomi[i];
  // Both texts are read before anything is compiled: no binary file is
  // written, the older ones stay as they were.
  for (size_t i = 5; i < nomi.size(); ++i) EXPECT_EQ(leggi_tutto(c / nomi[i]), vecchio(nomi[i]));
}

// The line text (0) and the service text (1).
INSTANTIATE_TEST_SUITE_P(EitherText, AvvioLetturaFallita, ::testing::Values(0, 1));

namespace {

// A window that only records what it was asked to show.
class finestra_registro : public finestra {
 public:
  void mostra() override {}
  void mostra_errore(const std::string& m) override { errori.push_back(m); }
  void mostra_arresto(const std::string& m) override { arresti.push_back(m); }
  void chiudi() override { chiusa = true; }
  std::vector<std::string> errori;
  std::vector<std::string> arresti;
  bool chiusa = false;
};

}  // namespace

TEST(AvvioTest, ARunStoppedBeforeItsEndShowsItsMessageThroughTheWindowOnce) {
  struct caso {
    const char* etichetta;
    bool bloccato;  // a directory stands in the place of the table file
  };
  for (const caso k : {caso{"a file that cannot be written", true}, caso{"a clean run", false}}) {
    cartella_temporanea c;
    const nomi_file nomi = nomi_per(scenario_portato, treno_portato);
    if (k.bloccato) std::filesystem::create_directory(c / nomi.sim);
    finestra_registro f;
    const esito_avvio e = avvio(f, c.percorso());
    EXPECT_EQ(e.stato, k.bloccato ? uscita_file_non_scritto : uscita_riuscita) << k.etichetta;
    EXPECT_EQ(f.arresti,
              k.bloccato ? std::vector<std::string>{e.messaggio} : std::vector<std::string>{})
        << k.etichetta;
    if (k.bloccato) {
      EXPECT_EQ(e.messaggio, (c / nomi.sim).string() + ": Is a directory");
    }
    EXPECT_TRUE(f.errori.empty()) << k.etichetta;
    EXPECT_TRUE(f.chiusa) << k.etichetta;
  }
}
