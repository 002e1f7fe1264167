#include "scenario_compilato.h"

#include <system_error>

#include "leggi_file.h"

namespace {

using risultato = lettura<scenario_compilato>;

}  // namespace

lettura<scenario_compilato> carica_scenario(const std::filesystem::path& cartella,
                                            const nomi_file& nomi) {
  modello m;
  // The files every build writes first, then the plan's, which may be absent.
  for (const bool piano : {false, true}) {
    for (const file_uscita& f : file_del_build) {
      if (f.serve_piano != piano) continue;
      const std::filesystem::path percorso = cartella / nomi.di(f);
      std::error_code ec;
      if (f.serve_piano && !std::filesystem::exists(percorso, ec)) continue;
      std::string motivo;
      const std::optional<std::string> byte = leggi_file(percorso, motivo);
      if (!byte) return risultato::fallita(motivo);
      if (const auto errore = f.decodifica(*byte, m)) {
        return risultato::fallita(percorso.string() + ": " + *errore);
      }
    }
  }
  scenario_compilato s;
  s.tabella = std::move(m.tabella);
  s.celle = std::move(m.celle);
  if (m.tracciato.presente()) s.tracciato = std::move(m.tracciato);
  return risultato::riuscita(std::move(s));
}
