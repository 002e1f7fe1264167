#include "driver/memorizza_percorso.h"

#include "compiler/codici_gara.h"
#include "compiler/completamento.h"
#include "compiler/memorizza_dati.h"
#include "driver/nomi_file.h"
#include "driver/scrittura_file.h"
#include "output/file_binari.h"

namespace {

esito_build non_scritto(const esito& e) {
  esito_build b;
  b.come = esito_build::fine::file_non_scritto;
  b.messaggio = e.messaggio();
  return b;
}

}  // namespace

esito_build memorizza_percorso(modello& m, int32_t j, fonte_testi& fonte,
                               const std::filesystem::path& cartella) {
  m.j = j;
  azzera_guasti(m);
  azzera_tabella(m);
  memorizza_dati(m, fonte);

  if (!griglia_dimensionata(m)) {
    esito_build b;
    b.come = esito_build::fine::griglia_assente;
    return b;
  }

  completa_codici(m);
  if (const int32_t numero = timbra_codici_gara(m); numero != 0) {
    esito_build b;
    b.come = esito_build::fine::errore_box;
    b.numero_errore = numero;
    return b;
  }

  const nomi_file nomi = nomi_per(m.nome_scenario, m.numero_treno);
  if (m.j != 0) {
    if (esito e = scrivi_file(cartella / nomi.linea_dat, codifica_tracciato(m)); !e.ok()) {
      return non_scritto(e);
    }
  }
  if (esito e = scrivi_file(cartella / nomi.sim, codifica_tabella(m)); !e.ok())
    return non_scritto(e);
  if (esito e = scrivi_file(cartella / nomi.dat, codifica_celle(m)); !e.ok()) return non_scritto(e);
  return {};
}
