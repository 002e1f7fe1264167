/*
 * Loads a compiled scenario from a directory in a fixed order: the record table, then the cells,
 * then the optional line plan. It stops at the first failure. File-read failures pass on the
 * reader's reason as it stands, while parse failures are prefixed with the path of the file that
 * failed.
 */
#include "scenario_compilato.h"

#include "leggi_file.h"

namespace {

using risultato = lettura<scenario_compilato>;

}  // namespace

lettura<scenario_compilato> carica_scenario(const std::filesystem::path& cartella,
                                            const nomi_file& nomi) {
  scenario_compilato s;
  std::string motivo;

  const std::filesystem::path sim = cartella / nomi.sim;
  const std::optional<std::string> byte_sim = leggi_file(sim, motivo);
  if (!byte_sim) return risultato::fallita(motivo);
  lettura<tabella_voci> tabella = leggi_tabella(*byte_sim);
  if (!tabella.ok()) return risultato::fallita(sim.string() + ": " + tabella.errore());
  s.tabella = std::move(tabella.valore());

  const std::filesystem::path dat = cartella / nomi.dat;
  const std::optional<std::string> byte_dat = leggi_file(dat, motivo);
  if (!byte_dat) return risultato::fallita(motivo);
  lettura<std::vector<cella>> celle = leggi_celle(*byte_dat);
  if (!celle.ok()) return risultato::fallita(dat.string() + ": " + celle.errore());
  s.celle = std::move(celle.valore());

  // A plan that does not exist is no plan; one that cannot be read is a
  // failure.
  const std::filesystem::path linea = cartella / nomi.linea_dat;
  // The plan read is bounded by limite_tracciato, and its outcomes are kept apart: failed, read,
  // or absent.
  const file_letto byte_linea = leggi_limitato(linea, limite_tracciato);
  if (byte_linea.come() == file_letto::stato::fallito) {
    return risultato::fallita(byte_linea.messaggio());
  }
  if (byte_linea.ok()) {
    lettura<tracciato_piano> t = leggi_tracciato(byte_linea.byte());
    if (!t.ok()) return risultato::fallita(linea.string() + ": " + t.errore());
    s.tracciato = std::move(t.valore());
  }
  // An absent plan leaves tracciato unset; callers test it and draw only the profile.
  return risultato::riuscita(std::move(s));
}
