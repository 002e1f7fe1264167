#include "scrivi_vista.h"

#include <vector>

#include "drawings/oggetti_scenario.h"
#include "driver/nomi_file.h"
#include "driver/prese_corsa.h"
#include "driver/scenario_compilato.h"
#include "driver/scrittura_file.h"
#include "driver/stato_uscita.h"
#include "driver/testi_recenti.h"
#include "page/dati_vista.h"
#include "page/vista_html.h"

int scrivi_vista(const std::filesystem::path& cartella, const std::string& nome,
                 const std::string& treno, const std::optional<std::filesystem::path>& uscita,
                 std::ostream& out, std::ostream& err) {
  const nomi_file nomi = nomi_per(nome, treno);
  const bool su_uscita_standard = uscita && *uscita == "-";
  const std::filesystem::path dove = uscita ? *uscita : cartella / (nome + "_" + treno + ".html");
  std::vector<cartella_usata> cartelle = {{cartella, uso_cartella::lettura, {}}};
  if (!su_uscita_standard)
    cartelle.push_back({dove.parent_path(), uso_cartella::scrittura, {dove.filename().string()}});
  const prese_corsa prese(cartelle);
  for (const std::string& a : prese.avvisi()) err << "scenario: " << a << "\n";
  if (!su_uscita_standard) {
    if (const auto no = uscita_sovrapposta(file_dello_scenario(cartella, nomi), {dove})) {
      err << "scenario: " << *no << "; nothing written\n";
      return uscita_file_non_scritto;
    }
  }
  const lettura<scenario_compilato> s = carica_scenario(cartella, nomi);
  if (!s.ok()) {
    err << "scenario: " << s.errore() << "\n";
    return uscita_file_non_scritto;
  }
  std::vector<std::string> note = note_testi_recenti(cartella, nomi, err);
  if (!s.valore().tracciato) {
    note.push_back("No line geometry file (\"" + nomi.linea_dat +
                   "\"): the scenario was compiled without the plan, so only the profile is "
                   "drawn.");
  }
  const std::string titolo = titolo_scenario(nome, treno, s.valore());
  const std::string pagina = pagina_vista(dati_vista(s.valore(), titolo, note), titolo);
  if (su_uscita_standard) {
    out << pagina;
    return uscita_riuscita;
  }
  if (esito e = scrivi_file(dove, pagina); !e.ok()) {
    err << "scenario: " << e.messaggio() << "\n";
    return uscita_file_non_scritto;
  }
  out << "wrote " << dove.string() << "\n";
  return uscita_riuscita;
}
