#include "driver/avvio.h"

#include <iostream>
#include <string>
#include <utility>

#include "driver/blocco_cartella.h"
#include "driver/console.h"
#include "driver/errore.h"
#include "driver/fonte_file.h"
#include "driver/memorizza_percorso.h"
#include "driver/nomi_file.h"
#include "driver/scrittura_file.h"
#include "driver/stato_uscita.h"
#include "model/descrizione_guasto.h"
#include "model/modello.h"
#include "sources/dati_linea.h"
#include "sources/dati_note.h"
#include "sources/dati_rallentamenti.h"
#include "sources/dati_scheda.h"
#include "sources/dati_treno.h"

namespace {

esito_avvio esegui(finestra& f, const std::filesystem::path& cartella) {
  modello m;
  m.nome_scenario = scenario_portato;
  m.numero_treno = treno_portato;
  f.mostra();

  const nomi_file nomi = nomi_per(m.nome_scenario, m.numero_treno);
  blocco_cartella blocco(cartella, nomi_di_una_corsa(nomi));
  for (const std::string& a : blocco.avvisi()) std::cerr << "compattatore: " << a << "\n";
  // Each writer's text goes to its file, in this fixed order; the first that
  // cannot be written ends the run there.
  const std::pair<const std::string&, std::string (*)()> testi[] = {
      {nomi.linea_txt, dati_linea}, {nomi.treno_txt, dati_treno},
      {nomi.note, dati_note},       {nomi.rallentamenti, dati_rallentamenti},
      {nomi.scheda, dati_scheda},
  };
  for (const auto& [nome, scrittore] : testi) {
    if (esito e = scrivi_file(cartella / percorso_utf8(nome), scrittore()); !e.ok())
      return {uscita_file_non_scritto, e.messaggio()};
  }

  fonte_file fonte(cartella / percorso_utf8(nomi.linea_txt),
                   cartella / percorso_utf8(nomi.treno_txt));
  // A run that completes deletes both texts; one stopped by a text it could
  // not read (or delete) leaves them behind no more than one stopped by a
  // fault does.
  const auto fermata_dai_testi = [&]() -> esito_avvio {
    fonte.elimina(testo_sorgente::linea);
    fonte.elimina(testo_sorgente::treno);
    return {uscita_file_non_scritto, fonte.guasto().messaggio()};
  };
  // Both texts are read before the build, so one that cannot be read stops
  // the run before any binary file is written.
  fonte.leggi_subito();
  if (!fonte.guasto().ok()) return fermata_dai_testi();
  const esito_build b = memorizza_percorso(m, 1, fonte, cartella);
  if (!fonte.guasto().ok()) return fermata_dai_testi();
  switch (b.come) {
    case esito_build::fine::errore_box:
      // Nothing more is written; no other run waits on the person.
      blocco.rilascia();
      return {errore(f, std::to_string(b.numero_errore)), ""};
    case esito_build::fine::griglia_assente:
      return {uscita_griglia_assente,
              "no route length was read: the cell grid was never sized and no binary file was "
              "written"};
    case esito_build::fine::file_non_scritto:
      return {uscita_file_non_scritto, b.messaggio};
    case esito_build::fine::completata:
      break;
  }
  // The files stay written, but a recorded fault is not passed off as a
  // clean run.
  if (m.codice_errore != 0) {
    return {uscita_guasto_registrato, descrizione_guasto(m.codice_errore, m.posizione_errore)};
  }
  return {uscita_riuscita, ""};
}

}  // namespace

esito_avvio avvio(finestra& f, const std::filesystem::path& cartella) {
  esito_avvio e = esegui(f, cartella);
  // A run stopped before its end shows why, as the error box would.
  if (e.stato == uscita_file_non_scritto || e.stato == uscita_griglia_assente)
    f.mostra_arresto(e.messaggio);
  f.chiudi();
  return e;
}
