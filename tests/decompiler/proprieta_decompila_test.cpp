// The round trip on random scenarios: every scenario of the generator,
// compiled, decompiled and compiled again, gives the same bytes, and
// decompiling those gives the same texts, lines laid over earlier lines
// among them. Each CI run takes the seeds 1 to
// 200; PROVA_DECOMPILA_CASI and PROVA_DECOMPILA_SEME set how many cases and
// the first seed of a longer run.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <variant>

#include "compiler/descrizione_testi.h"
#include "decompiler/decompila.h"
#include "decompiler/verifica.h"
#include "objects/registro.h"
#include "output/file_binari.h"
#include "support/scenario_casuale.h"

namespace {

constexpr const char* nome = "Casuale";
constexpr const char* numero = "4711";

uint64_t da_ambiente(const char* variabile, uint64_t altrimenti) {
  const char* v = std::getenv(variabile);
  return v != nullptr && *v != '\0' ? std::strtoull(v, nullptr, 10) : altrimenti;
}

// What the run has met, so that a generator that stopped making some kind
// of element fails the test.
struct copertura {
  int senza_piano = 0, con_piano = 0, percorso_nullo = 0, percorso_massimo = 0;
  int curve_classe_lato[7][2] = {};
  int rallentamenti = 0, codici_del_completamento = 0, stazioni = 0, segnali = 0, cartelli = 0;
  int montagne = 0, indicatori = 0, codici = 0;
  // Lines laid over earlier ones: stretches over stretches, a stop cell over
  // another object, the stations' markers over the signals'.
  int montagne_sovrapposte = 0, fermate_sopra = 0, stazioni_in_fondo = 0;
  // The scenarios whose recovered texts hold a line of each kind.
  std::array<int, numero_generi> generi{};

  void conta(const scenario_casuale& s, const esito_compilazione& b, const testi_ricostruiti& t) {
    ++(s.j != 0 ? con_piano : senza_piano);
    if (s.lunghezza == 0) ++percorso_nullo;
    if (s.lunghezza >= 990000) ++percorso_massimo;
    for (size_t i = 0; i < b.m.celle.size(); ++i) {
      const cella& c = b.m.celle[i];
      if (c.tipo == tipo_inizio_rallentamento) ++rallentamenti;
      if (c.tipo == tipo_segnale) ++segnali;
      if (c.tipo == tipo_cartello) ++cartelli;
      if (c.tipo == tipo_indicatori_v_max) ++indicatori;
      if (c.tipo == tipo_codice || c.tipo == tipo_codice_nullo) ++codici;
      if (c.ambiente != 0) ++montagne;
      if (c.tipo == tipo_fermata && (c.valore_2 != 0 || c.valore_3 != 0 || c.valore_4 != 0))
        ++fermate_sopra;
    }
    for (const descrizione_genere& d : registro_generi) {
      bool visto = false;
      for (const descrizione_riga* riga : d.righe) {
        const std::string_view scritta = riga->scritta;
        const std::string parola = "\n" + std::string(scritta.substr(0, scritta.find(' ')));
        visto = visto || t.linea.find(parola) != std::string::npos ||
                t.treno.find(parola) != std::string::npos;
      }
      generi[static_cast<size_t>(d.genere)] += visto;
    }
    if (t.linea.find("-1000") != std::string::npos) ++montagne_sovrapposte;
    if (t.treno.find("[stazioni]") > t.treno.find("[codici]")) ++stazioni_in_fondo;
    stazioni += !b.m.tabella[1].nome.empty() || b.m.tabella[1].tipo != 0;
    // Code points of 180 the texts do not carry: the pass's own.
    int del_testo = 0, nei_file = 0;
    for (size_t p = t.treno.find("abbattimento"); p != std::string::npos;
         p = t.treno.find("abbattimento", p + 1)) {
      ++del_testo;
    }
    for (const cella& c : b.m.celle)
      nei_file += c.tipo == tipo_codice || c.tipo == tipo_codice_nullo;
    if (nei_file > del_testo) ++codici_del_completamento;
    for (int classe = 1; classe <= 6; ++classe) {
      for (int lato = 0; lato < 2; ++lato) {
        const std::string parola =
            std::string("curva") + (lato == 0 ? "d" : "s") + std::to_string(classe);
        if (t.linea.find(parola) != std::string::npos) ++curve_classe_lato[classe][lato];
      }
    }
  }
};

}  // namespace

TEST(ProprietaDecompilaTest, EveryGeneratedScenarioComesBackByteForByteAndDecompilesAlike) {
  const uint64_t casi = da_ambiente("PROVA_DECOMPILA_CASI", 200);
  const uint64_t primo = da_ambiente("PROVA_DECOMPILA_SEME", 1);
  copertura vista;
  int rifatti = 0;
  for (uint64_t seme = primo; seme < primo + casi; ++seme) {
    SCOPED_TRACE("seed " + std::to_string(seme));
    // A crowded spot the completion pass finds full is a fault: the next
    // attempt of the same seed is taken.
    scenario_casuale s;
    esito_compilazione b;
    int tentativo = 0;
    for (;; ++tentativo) {
      ASSERT_LT(tentativo, 20) << "the generator gives no fault-free scenario";
      s = genera_scenario(seme, tentativo);
      b = compila_testi(s.linea, s.treno, nome, numero, s.j);
      if (senza_guasti(b)) break;
    }
    rifatti += tentativo;

    const auto r = decompila(file_del_modello(b.m));
    ASSERT_TRUE(std::holds_alternative<testi_ricostruiti>(r))
        << std::get<rifiuto>(r).motivo << "\n--- line text:\n"
        << s.linea << "\n--- service text:\n"
        << s.treno;
    const testi_ricostruiti& t = std::get<testi_ricostruiti>(r);
    EXPECT_TRUE(t.avvisi.empty()) << t.avvisi.front();

    const esito_compilazione di_nuovo = compila_testi(t.linea, t.treno, nome, numero, s.j);
    ASSERT_TRUE(senza_guasti(di_nuovo))
        << verifica_ricostruzione(file_del_modello(b.m), t).differenza << "\n--- line text:\n"
        << s.linea << "\n--- service text:\n"
        << s.treno;
    // Compared as bytes, reported as the first place where they part.
    const bool uguali = codifica_tabella(di_nuovo.m) == codifica_tabella(b.m) &&
                        codifica_celle(di_nuovo.m) == codifica_celle(b.m) &&
                        (s.j == 0 || codifica_tracciato(di_nuovo.m) == codifica_tracciato(b.m));
    ASSERT_TRUE(uguali) << verifica_ricostruzione(file_del_modello(b.m), t).differenza
                        << "\n--- line text:\n"
                        << s.linea << "\n--- service text:\n"
                        << s.treno;

    const auto ancora = decompila(file_del_modello(di_nuovo.m));
    ASSERT_TRUE(std::holds_alternative<testi_ricostruiti>(ancora));
    EXPECT_EQ(std::get<testi_ricostruiti>(ancora).linea, t.linea);
    EXPECT_EQ(std::get<testi_ricostruiti>(ancora).treno, t.treno);
    vista.conta(s, b, t);
  }
  std::cout << "seeds " << primo << " to " << primo + casi - 1 << ": " << rifatti
            << " attempts redone for a crowded spot\n";

  // The default run meets every kind of element.
  if (casi < 200) return;
  EXPECT_GT(vista.senza_piano, 0);
  EXPECT_GT(vista.con_piano, 0);
  EXPECT_GT(vista.percorso_nullo, 0);
  EXPECT_GT(vista.percorso_massimo, 0);
  for (int classe = 1; classe <= 6; ++classe) {
    EXPECT_GT(vista.curve_classe_lato[classe][0], 0) << "right, class " << classe;
    EXPECT_GT(vista.curve_classe_lato[classe][1], 0) << "left, class " << classe;
  }
  EXPECT_GT(vista.rallentamenti, 0);
  EXPECT_GT(vista.codici_del_completamento, 0);
  EXPECT_GT(vista.stazioni, 0);
  EXPECT_GT(vista.segnali, 0);
  EXPECT_GT(vista.cartelli, 0);
  EXPECT_GT(vista.montagne, 0);
  EXPECT_GT(vista.indicatori, 0);
  EXPECT_GT(vista.codici, 0);
  for (const descrizione_genere& d : registro_generi) {
    EXPECT_GT(vista.generi[static_cast<size_t>(d.genere)], 0) << d.nome;
  }
  EXPECT_GT(vista.montagne_sovrapposte, 0);
  EXPECT_GT(vista.fermate_sopra, 0);
  EXPECT_GT(vista.stazioni_in_fondo, 0);
}
