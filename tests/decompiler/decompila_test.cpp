#include "decompiler/decompila.h"

#include <gtest/gtest.h>

#include "decompiler/verifica.h"
#include "output/file_binari.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "support/build_in_memoria.h"

namespace {

file_compilati file_di(const modello& m) {
  return {m.tabella, m.celle, m.j != 0 ? &m.tracciato : nullptr, m.nome_scenario, m.numero_treno};
}

}  // namespace

TEST(DecompilaTest, TheCarriedScenarioComesBackByteForByteWithAndWithoutThePlan) {
  for (int32_t j : {1, 0}) {
    SCOPED_TRACE(j);
    const build_in_memoria b =
        compila_testi_in_memoria(dati_linea(), dati_treno(), "Alvena_Brisco2", "57291", j);
    ASSERT_TRUE(b.riuscita());
    const auto r = decompila(file_di(b.m));
    ASSERT_TRUE(std::holds_alternative<testi_ricostruiti>(r)) << std::get<rifiuto>(r).motivo;
    const testi_ricostruiti& t = std::get<testi_ricostruiti>(r);
    EXPECT_TRUE(t.avvisi.empty());
    const esito_verifica v = verifica_ricostruzione(file_di(b.m), t);
    EXPECT_TRUE(v.esatto) << v.differenza;

    const build_in_memoria di_nuovo =
        compila_testi_in_memoria(t.linea, t.treno, "Alvena_Brisco2", "57291", j);
    ASSERT_TRUE(di_nuovo.riuscita());
    EXPECT_EQ(codifica_tabella(di_nuovo.m), codifica_tabella(b.m));
    EXPECT_EQ(codifica_celle(di_nuovo.m), codifica_celle(b.m));
    // Without a plan there is no tracciato to compare.
    if (j != 0) {
      EXPECT_EQ(codifica_tracciato(di_nuovo.m), codifica_tracciato(b.m));
    }

    const auto ancora = decompila(file_di(di_nuovo.m));
    ASSERT_TRUE(std::holds_alternative<testi_ricostruiti>(ancora));
    EXPECT_EQ(std::get<testi_ricostruiti>(ancora).linea, t.linea);
    EXPECT_EQ(std::get<testi_ricostruiti>(ancora).treno, t.treno);
  }
}
