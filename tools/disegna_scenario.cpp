#include "disegna_scenario.h"

#include <algorithm>

#include "drawings/disegna_svg.h"
#include "driver/nomi_file.h"
#include "driver/prese_corsa.h"
#include "driver/scenario_compilato.h"
#include "driver/scrittura_file.h"
#include "driver/stato_uscita.h"
#include "driver/testi_recenti.h"

int disegna_scenario(const std::filesystem::path& cartella, const std::string& nome,
                     const std::string& treno, const std::optional<std::filesystem::path>& uscita,
                     std::ostream& out, std::ostream& err,
                     const std::optional<tratto_metri>& tratto) {
  const nomi_file nomi = nomi_per(nome, treno);
  const bool su_uscita_standard = uscita && *uscita == "-";
  const std::filesystem::path dove = uscita ? *uscita : cartella / (nome + "_" + treno + ".svg");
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
  std::string titolo = titolo_scenario(nome, treno, s.valore());
  if (tratto) {
    const double fine = fine_asse(s.valore(), stazioni_scenario(s.valore()));
    if (tratto->da >= fine) {
      err << "scenario: --km " << testo_tratto(*tratto) << " lies beyond the route drawn, km "
          << testo_tratto({0, fine}) << "\n";
      return uscita_uso;
    }
    titolo += ", km " + testo_tratto({tratto->da, std::min(tratto->a, fine)});
  }
  const std::vector<std::string> note = note_testi_recenti(cartella, nomi, err);
  const std::string svg = svg_scenario(s.valore(), titolo, tratto, note);
  if (su_uscita_standard) {
    out << svg;
    return uscita_riuscita;
  }
  if (esito e = scrivi_file(dove, svg); !e.ok()) {
    err << "scenario: " << e.messaggio() << "\n";
    return uscita_file_non_scritto;
  }
  out << "wrote " << dove.string() << "\n";
  return uscita_riuscita;
}
