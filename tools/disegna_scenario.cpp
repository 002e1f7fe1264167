/*
 * Drives the plot command. disegno_scenario loads the compiled scenario and settles the output, or
 * gives the failing status. A --km range is checked against the drawn axis and added to the title.
 * Notes about texts newer than the files are passed into the SVG.
 */
#include "disegna_scenario.h"

#include <algorithm>

#include "disegno_scenario.h"
#include "drawings/disegna_svg.h"
#include "driver/stato_uscita.h"
#include "driver/testi_recenti.h"

int disegna_scenario(const std::filesystem::path& cartella, const std::string& nome,
                     const std::string& treno, const std::optional<std::filesystem::path>& uscita,
                     std::ostream& out, std::ostream& err,
                     const std::optional<tratto_metri>& tratto) {
  const disegno_scenario d(cartella, nome, treno, uscita, ".svg", err);
  if (d.fallita()) return *d.fallita();
  const scenario_compilato& s = d.scenario();
  std::string titolo = titolo_scenario(nome, treno, s);
  if (tratto) {
    const double fine = fine_asse(s, stazioni_scenario(s));
    // A range that starts at or past the axis end is a usage error. A range that ends past it is
    // shortened only in the title; the drawing still receives the whole tratto.
    if (tratto->da >= fine) {
      err << "scenario: --km " << testo_tratto(*tratto) << " lies beyond the route drawn, km "
          << testo_tratto({0, fine}) << "\n";
      return uscita_uso;
    }
    titolo += ", km " + testo_tratto({tratto->da, std::min(tratto->a, fine)});
  }
  const std::vector<std::string> note = note_testi_recenti(cartella, d.nomi(), err);
  return d.scrivi(svg_scenario(s, titolo, tratto, note), out, err);
}
