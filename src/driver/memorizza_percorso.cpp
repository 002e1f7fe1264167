/*
 * Compiles a scenario and writes its binary files. compila_scenario turns the texts into a model,
 * the texts it dropped are deleted through the source, and scrivi_build hands each file of the
 * build to one scrittura_insieme, so the files replace the old ones together or not at all. The
 * caller's model is replaced by the compiled one after the write step, whatever its outcome.
 */
#include "driver/memorizza_percorso.h"

#include "driver/console.h"
#include "driver/scrittura_file.h"
#include "output/codifica.h"

esito_build memorizza_percorso(modello& m, int32_t j, fonte_testi& fonte,
                               const std::filesystem::path& cartella) {
  esito_compilazione c = compila_scenario({m.nome_scenario, m.numero_treno, j}, fonte);
  // The deletions happen before anything is written, so they stand even when the build stops early
  // or a file cannot be written.
  for (testo_sorgente t : c.eliminati) fonte.elimina(t);
  esito_build b = scrivi_build(c, cartella, nomi_per(c.m.nome_scenario, c.m.numero_treno));
  m = std::move(c.m);
  return b;
}

esito_build scrivi_build(const esito_compilazione& c, const std::filesystem::path& cartella,
                         const nomi_file& nomi) {
  esito_build b;
  b.come = c.come;
  b.numero_errore = c.numero_errore;
  // A build that did not complete leaves scritti empty and messaggio blank.
  if (c.come != fine_build::completata) return b;

  scrittura_insieme insieme;
  std::vector<std::filesystem::path> percorsi;
  esito e = esito::riuscito();
  for (const file_uscita* f : c.file) {
    // The paths are gathered in the same order the files are added, so scritti lists them in the
    // table's order.
    percorsi.push_back(cartella / percorso_utf8(nomi.di(*f)));
    // Each file is encoded as it is written, never held whole.
    e = insieme.aggiungi(
        percorsi.back(),
        [&](destinazione_byte& d) {
          codifica uscita(d);
          f->metti(c.m, uscita);
          uscita.svuota();
        },
        f->dimensione(c.m));
    // After the first failure no later file is prepared; the temporaries already made are removed
    // when insieme is destroyed, and no target is touched.
    if (!e.ok()) break;
  }
  if (e.ok()) e = insieme.conferma();
  if (!e.ok()) {
    b.come = fine_build::file_non_scritto;
    b.messaggio = e.messaggio();
    return b;
  }
  b.scritti = std::move(percorsi);
  return b;
}
