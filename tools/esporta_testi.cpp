/*
 * Writes the carried scenario's line and train texts into a directory, creating it first and
 * holding it for writing under the run's file names. Unless replacing, it refuses when either text
 * already exists, then runs the overlap check on both paths before writing either.
 */
#include "esporta_testi.h"

#include <string>
#include <system_error>
#include <utility>

#include "driver/console.h"
#include "driver/nomi_file.h"
#include "driver/prese_corsa.h"
#include "driver/scrittura_file.h"
#include "driver/stato_uscita.h"
#include "sources/dati_linea.h"
#include "sources/dati_treno.h"
#include "sources/scenario_portato.h"

int esporta_testi(const std::filesystem::path& cartella, bool sostituisci, std::ostream& out,
                  std::ostream& err) {
  std::error_code ec;
  std::filesystem::create_directories(cartella, ec);
  if (ec) {
    err << "scenario: " << cartella.string() << ": " << ec.message() << "\n";
    return uscita_file_non_scritto;
  }
  const nomi_file nomi = nomi_per(scenario_portato, treno_portato);
  const prese_corsa prese({{cartella, uso_cartella::scrittura, nomi_di_una_corsa(nomi)}});
  for (const std::string& a : prese.avvisi()) err << "scenario: " << a << "\n";
  // Each target path is paired with the function producing its text, so the checks and the writes
  // walk one list.
  const std::pair<std::filesystem::path, std::string (*)()> testi[] = {
      {cartella / percorso_utf8(nomi.linea_txt), dati_linea},
      {cartella / percorso_utf8(nomi.treno_txt), dati_treno},
  };
  if (!sostituisci) {
    for (const auto& [percorso, scrittore] : testi) {
      // An error from exists sets ec and counts as not existing, so the write goes ahead and
      // reports any real failure itself.
      if (std::filesystem::exists(percorso, ec)) {
        err << "scenario: " << percorso.string()
            << ": already exists; nothing written (--force replaces the texts)\n";
        return uscita_file_non_scritto;
      }
    }
  }
  if (const auto no = uscita_sovrapposta({}, {testi[0].first, testi[1].first})) {
    err << "scenario: " << *no << "; nothing written\n";
    return uscita_file_non_scritto;
  }
  // Writes in order, so a failure on the second text leaves the first already written.
  for (const auto& [percorso, scrittore] : testi) {
    if (esito e = scrivi_file(percorso, scrittore()); !e.ok()) {
      err << "scenario: " << e.messaggio() << "\n";
      return uscita_file_non_scritto;
    }
    out << "wrote " << percorso.string() << "\n";
  }
  return uscita_riuscita;
}
