/*
 * Gathers the check command's findings for one directory. Missing texts come first. Next comes a
 * read failure for each text that exists or cannot even be probed. Last come the findings of the
 * strict reading and compile of whatever bytes were read, all sorted by text, line and column.
 * controlla_testi sends the directory-use notices to err, prints each finding on out and turns the
 * findings' severities into the exit status.
 */
#include "controlla_scenario.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "check/controllo.h"
#include "driver/console.h"
#include "driver/controllo_nomi.h"
#include "driver/errore.h"
#include "driver/leggi_file.h"
#include "driver/nomi_file.h"
#include "driver/prese_corsa.h"

std::vector<rilievo> controlla_scenario(const std::filesystem::path& cartella,
                                        const std::string& nome, const std::string& treno) {
  const nomi_file nomi = nomi_per(nome, treno);
  // The byte field starts empty and is filled only by the loop below, so a text that is missing
  // reaches controlla_testi_letti with no bytes.
  testo_controllato linea{(cartella / percorso_utf8(nomi.linea_txt)).string(), std::nullopt};
  testo_controllato servizio{(cartella / percorso_utf8(nomi.treno_txt)).string(), std::nullopt};
  std::vector<rilievo> r;
  for (const testo_mancante& t : testi_mancanti(cartella, nome, treno)) {
    r.push_back({.file = t.percorso.string(),
                 .cosa = mancanza(t),
                 .effetto = "there is nothing to check or compile",
                 .rimedio = t.cartella_assente ? "" : alternative(t)});
  }
  for (testo_controllato* t : {&linea, &servizio}) {
    std::string motivo;
    // A text that is missing is said above; one that cannot even be looked
    // at (a name too long) is read, and the reading says why.
    std::error_code ec;
    // A failed exists() call leaves ec set. Such a text is still read, so that leggi_file's
    // reason, not a bare error code, becomes the finding.
    if (std::filesystem::exists(t->file, ec) || ec) {
      t->byte = leggi_file(t->file, motivo);
      if (!t->byte) r.push_back({.file = t->file, .cosa = motivo, .effetto = "it cannot be read"});
    }
  }
  for (rilievo& x : controlla_testi_letti(linea, servizio, nome, treno)) r.push_back(std::move(x));
  // Sorting against the two paths puts the line text's findings before the service text's,
  // whatever order they were pushed in.
  ordina_rilievi(r, {linea.file, servizio.file});
  return r;
}

int controlla_testi(const std::filesystem::path& cartella, const std::string& nome,
                    const std::string& treno, bool werror, std::ostream& out, std::ostream& err) {
  const prese_corsa prese({{cartella, uso_cartella::lettura, {}}});
  for (const std::string& a : prese.avvisi()) err << "scenario: " << a << "\n";
  bool fallito = false;
  for (const rilievo& x : controlla_scenario(cartella, nome, treno)) {
    out << riga_rilievo(x) << "\n";
    // Example: one avviso and no errore gives exit 1 with werror and 0 without it.
    if (x.g == gravita::errore || (werror && x.g == gravita::avviso)) fallito = true;
  }
  return fallito ? 1 : 0;
}
