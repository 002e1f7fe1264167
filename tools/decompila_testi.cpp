#include "decompila_testi.h"

#include <system_error>
#include <variant>

#include "decompiler/decompila.h"
#include "decompiler/verifica.h"
#include "driver/console.h"
#include "driver/controllo_nomi.h"
#include "driver/nomi_file.h"
#include "driver/prese_corsa.h"
#include "driver/scenario_compilato.h"
#include "driver/scrittura_file.h"
#include "driver/stato_uscita.h"

namespace {

// Turns the file a refusal names into its path in the directory, so the message points at the real
// file. The final return covers a value outside the three cases.
std::filesystem::path percorso_del_file(const std::filesystem::path& cartella,
                                        const nomi_file& nomi, file_scenario f) {
  switch (f) {
    case file_scenario::tabella:
      return cartella / percorso_utf8(nomi.sim);
    case file_scenario::celle:
      return cartella / percorso_utf8(nomi.dat);
    case file_scenario::tracciato:
      return cartella / percorso_utf8(nomi.linea_dat);
  }
  return cartella;
}

}  // namespace

int decompila_testi(const std::filesystem::path& cartella, const std::string& nome,
                    const std::string& treno, bool sostituisci, std::ostream& out,
                    std::ostream& err) {
  const nomi_file nomi = nomi_per(nome, treno);
  const std::filesystem::path testi[] = {cartella / percorso_utf8(nomi.linea_txt),
                                         cartella / percorso_utf8(nomi.treno_txt)};
  // The directory is declared for writing, with this run's file names, before anything is read.
  // Its notices go to err but do not stop the run.
  const prese_corsa prese({{cartella, uso_cartella::scrittura, nomi_di_una_corsa(nomi)}});
  for (const std::string& a : prese.avvisi()) err << "scenario: " << a << "\n";
  std::vector<std::filesystem::path> binari;
  for (const file_uscita& f : file_del_build)
    binari.push_back(cartella / percorso_utf8(nomi.di(f)));
  // The build's outputs must not coincide with the texts. This is checked before --force is
  // considered, so even with it a binary is never overwritten.
  if (const auto no = uscita_sovrapposta(binari, {testi[0], testi[1]})) {
    err << "scenario: " << *no << "; nothing written\n";
    return uscita_file_non_scritto;
  }
  // Without sostituisci, the first text that already exists stops the run, so neither text is
  // written.
  if (!sostituisci) {
    for (const std::filesystem::path& p : testi) {
      std::error_code ec;
      if (std::filesystem::exists(p, ec)) {
        err << "scenario: " << p.string()
            << ": already exists; nothing written (--force replaces the texts)\n";
        return uscita_file_non_scritto;
      }
    }
  }

  lettura<scenario_compilato> s = carica_scenario(cartella, nomi);
  if (!s.ok()) {
    err << "scenario: " << s.errore() << "; nothing written\n";
    return uscita_file_non_scritto;
  }
  const scenario_compilato& sc = s.valore();
  // The names as the files store them.
  const file_compilati f{sc.tabella, sc.celle, sc.tracciato ? &*sc.tracciato : nullptr,
                         nome_in_cp1252(nome), nome_in_cp1252(treno)};
  const std::variant<testi_ricostruiti, rifiuto> r = decompila(f);
  if (const rifiuto* no = std::get_if<rifiuto>(&r)) {
    err << "scenario: " << percorso_del_file(cartella, nomi, no->file).string() << ": "
        << no->motivo << "; no text can have produced it, nothing written\n";
    return uscita_file_non_scritto;
  }
  const testi_ricostruiti& t = std::get<testi_ricostruiti>(r);
  // Verification happens before writing, but its result only affects the warning and the status
  // after both texts are written.
  const esito_verifica v = verifica_ricostruzione(f, t);

  const std::string* contenuti[] = {&t.linea, &t.treno};
  for (int k = 0; k < 2; ++k) {
    // If the service text fails to write, the line text has already been written.
    if (esito e = scrivi_file(testi[k], *contenuti[k]); !e.ok()) {
      err << "scenario: " << e.messaggio() << "\n";
      return uscita_file_non_scritto;
    }
    out << "wrote " << testi[k].string() << "\n";
  }
  for (const std::string& a : t.avvisi) err << "scenario: warning: " << a << "\n";
  if (!v.esatto) {
    err << "scenario: warning: not an exact round trip: " << v.differenza
        << " (the files hold what these texts cannot give: they were compiled from texts that "
           "recorded a fault, or that place things in another order)\n";
    return uscita_non_esatta;
  }
  return uscita_riuscita;
}
