/*
 * Builds the view page through disegno_scenario, which reads the scenario and settles the output.
 * It then adds the recent-text notes and, when no plan was compiled in, a note that only the
 * profile is drawn.
 */
#include "scrivi_vista.h"

#include <vector>

#include "disegno_scenario.h"
#include "drawings/oggetti_scenario.h"
#include "driver/testi_recenti.h"
#include "page/dati_vista.h"
#include "page/vista_html.h"

int scrivi_vista(const std::filesystem::path& cartella, const std::string& nome,
                 const std::string& treno, const std::optional<std::filesystem::path>& uscita,
                 std::ostream& out, std::ostream& err) {
  const disegno_scenario d(cartella, nome, treno, uscita, ".html", err);
  // A failure returns its status before any page is built or written.
  if (d.fallita()) return *d.fallita();
  std::vector<std::string> note = note_testi_recenti(cartella, d.nomi(), err);
  if (!d.scenario().tracciato) {
    note.push_back("No line geometry file (\"" + d.nomi().linea_dat +
                   "\"): the scenario was compiled without the plan, so only the profile is "
                   "drawn.");
  }
  const std::string titolo = titolo_scenario(nome, treno, d.scenario());
  const std::string pagina = pagina_vista(dati_vista(d.scenario(), titolo, note), titolo);
  return d.scrivi(pagina, out, err);
}
