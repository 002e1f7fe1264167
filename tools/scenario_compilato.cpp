#include "scenario_compilato.h"

#include <system_error>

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

  const std::filesystem::path linea = cartella / nomi.linea_dat;
  std::error_code ec;
  if (std::filesystem::exists(linea, ec)) {
    const std::optional<std::string> byte_linea = leggi_file(linea, motivo);
    if (!byte_linea) return risultato::fallita(motivo);
    lettura<tracciato_piano> t = leggi_tracciato(*byte_linea);
    if (!t.ok()) return risultato::fallita(linea.string() + ": " + t.errore());
    s.tracciato = std::move(t.valore());
  }
  return risultato::riuscita(std::move(s));
}
