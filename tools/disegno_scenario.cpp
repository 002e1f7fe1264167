/*
 * Sets up a plot or view run. The constructor holds the directories, refuses an output that is one
 * of the scenario's own files, then loads the compiled scenario, recording an exit status on any
 * failure. scrivi then sends the finished document to standard output or to the file.
 */
#include "disegno_scenario.h"

#include <vector>

#include "driver/console.h"
#include "driver/scrittura_file.h"
#include "driver/stato_uscita.h"

namespace {

// The directory read, and the one written to unless the output is "-".
std::vector<cartella_usata> cartelle_della_corsa(const std::filesystem::path& cartella,
                                                 const std::filesystem::path& dove,
                                                 bool su_uscita_standard) {
  // The source directory is held for reading; a file output also holds its parent directory for
  // writing, limited to the output's name.
  std::vector<cartella_usata> cartelle = {{cartella, uso_cartella::lettura, {}}};
  if (!su_uscita_standard)
    cartelle.push_back({dove.parent_path(), uso_cartella::scrittura, {dove.filename().string()}});
  return cartelle;
}

}  // namespace

// dove_ is built before prese_ needs it because members initialise in declaration order; for
// example nome "valle", treno "r1" and ".svg" give cartella/valle_r1.svg.
disegno_scenario::disegno_scenario(const std::filesystem::path& cartella, const std::string& nome,
                                   const std::string& treno,
                                   const std::optional<std::filesystem::path>& uscita,
                                   std::string_view estensione, std::ostream& err)
    : nomi_(nomi_per(nome, treno)),
      su_uscita_standard_(uscita && *uscita == "-"),
      dove_(uscita ? *uscita
                   : cartella / percorso_utf8(nome + "_" + treno + std::string(estensione))),
      prese_(cartelle_della_corsa(cartella, dove_, su_uscita_standard_)),
      s_(lettura<scenario_compilato>::fallita("")) {
  for (const std::string& a : prese_.avvisi()) err << "scenario: " << a << "\n";
  if (!su_uscita_standard_) {
    // Checked before loading, so a clashing output stops the run with nothing read.
    if (const auto no = uscita_sovrapposta(file_dello_scenario(cartella, nomi_), {dove_})) {
      err << "scenario: " << *no << "; nothing written\n";
      esito_ = uscita_file_non_scritto;
      return;
    }
  }
  s_ = carica_scenario(cartella, nomi_);
  if (!s_.ok()) {
    err << "scenario: " << s_.errore() << "\n";
    esito_ = uscita_file_non_scritto;
  }
}

int disegno_scenario::scrivi(const std::string& documento, std::ostream& out,
                             std::ostream& err) const {
  if (su_uscita_standard_) {
    out << documento;
    return uscita_riuscita;
  }
  if (esito e = scrivi_file(dove_, documento); !e.ok()) {
    err << "scenario: " << e.messaggio() << "\n";
    return uscita_file_non_scritto;
  }
  out << "wrote " << dove_.string() << "\n";
  return uscita_riuscita;
}
