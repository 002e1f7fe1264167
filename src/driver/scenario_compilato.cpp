/*
 * Reads a build back from its directory. Each binary file of the table is read within its kind's
 * limit and decoded into one model, first the files that need no plan and then the plan's. A plan
 * file that is absent is skipped, and any other failure ends the load with the path in front of
 * the reason. A plan that was read is checked against the table's route length before the parts
 * are moved into the result.
 */
#include "driver/scenario_compilato.h"

#include "driver/console.h"
#include "driver/lettura_sicura.h"

namespace {

using risultato = lettura<scenario_compilato>;

}  // namespace

std::vector<std::filesystem::path> file_dello_scenario(const std::filesystem::path& cartella,
                                                       const nomi_file& nomi) {
  std::vector<std::filesystem::path> r;
  // The binary files come in the table's order, followed by the line text and then the service
  // text.
  for (const file_uscita& f : file_del_build) r.push_back(cartella / percorso_utf8(nomi.di(f)));
  r.push_back(cartella / percorso_utf8(nomi.linea_txt));
  r.push_back(cartella / percorso_utf8(nomi.treno_txt));
  return r;
}

lettura<scenario_compilato> carica_scenario(const std::filesystem::path& cartella,
                                            const nomi_file& nomi) {
  modello m;
  // The files every build writes first, then the plan's: a plan that does
  // not exist is no plan, one that cannot be read is a failure.
  for (const bool piano : {false, true}) {
    for (const file_uscita& f : file_del_build) {
      if (f.serve_piano != piano) continue;
      const std::filesystem::path percorso = cartella / percorso_utf8(nomi.di(f));
      const file_letto letto = leggi_limitato(percorso, *f.limite);
      if (!letto.ok()) {
        // Only a plan file may be absent; a plan file that exists but cannot be read still fails.
        if (f.serve_piano && letto.come() == file_letto::stato::assente) continue;
        return risultato::fallita(letto.messaggio());
      }
      // decodifica returns an error text, or nothing when the bytes fit the layout and were stored
      // in m.
      if (const auto errore = f.decodifica(letto.byte(), m)) {
        return risultato::fallita(percorso.string() + ": " + *errore);
      }
    }
  }
  // The staleness check runs only when a plan was decoded.
  if (m.tracciato.presente()) {
    if (const auto errore = piano_fuori_percorso(m.tabella, m.tracciato.ultimo_metro())) {
      return risultato::fallita(
          (cartella / percorso_utf8(nomi.linea_dat)).string() + ": stale: it does not fit " +
          (cartella / percorso_utf8(nomi.sim)).string() + ": " + *errore +
          "; it was left by an earlier build of another route (a build without the plan keeps "
          "the old one): compile again with the plan, or remove it");
    }
  }
  scenario_compilato s;
  s.tabella = std::move(m.tabella);
  s.celle = std::move(m.celle);
  // Without a plan, s.tracciato stays empty.
  if (m.tracciato.presente()) s.tracciato = per_metri(std::move(m.tracciato));
  return risultato::riuscita(std::move(s));
}
