#include "compila_testi.h"

#include "check/nomi_lunghi.h"
#include "check/riga_guasto.h"
#include "compiler/compila_scenario.h"
#include "driver/console.h"
#include "driver/controllo_nomi.h"
#include "driver/errore.h"
#include "driver/fonte_file.h"
#include "driver/lettura_sicura.h"
#include "driver/memorizza_percorso.h"
#include "driver/nomi_file.h"
#include "driver/prese_corsa.h"
#include "driver/stato_uscita.h"
#include "model/codici_errore.h"

int compila_testi(const std::filesystem::path& cartella, const std::string& nome,
                  const std::string& treno, bool senza_piano, bool scrivi_con_guasti,
                  std::ostream& out, std::ostream& err) {
  // The files are named as given (the file system's names); the files store
  // the names in their code page.
  const nomi_file nomi = nomi_per(nome, treno);
  const std::filesystem::path linea = cartella / percorso_utf8(nomi.linea_txt);
  const std::filesystem::path servizio = cartella / percorso_utf8(nomi.treno_txt);
  const prese_corsa prese({{cartella, uso_cartella::scrittura, nomi_di_una_corsa(nomi)}});
  for (const std::string& a : prese.avvisi()) err << "scenario: " << a << "\n";
  std::vector<std::filesystem::path> binari;
  for (const file_uscita& f : file_del_build)
    binari.push_back(cartella / percorso_utf8(nomi.di(f)));
  if (const auto no = uscita_sovrapposta({linea, servizio}, binari)) {
    err << "scenario: " << *no << "; nothing written\n";
    return uscita_file_non_scritto;
  }
  // The author's texts are read, never deleted.
  fonte_file fonte(linea, servizio, true);
  const esito_compilazione c =
      compila_scenario({nome_in_cp1252(nome), nome_in_cp1252(treno), senza_piano ? 0 : 1}, fonte);
  if (!fonte.guasto().ok()) {
    err << "scenario: " << fonte.guasto().messaggio() << "\n";
    return uscita_file_non_scritto;
  }
  const modello& m = c.m;

  // Every fault of the run, in the order recorded; the model keeps the last.
  for (const guasto& g : m.guasti) err << riga_di_guasto(m, g, linea, servizio) << "\n";
  for (const testo_mancante& t : testi_mancanti(cartella, nome, treno)) {
    err << "scenario: " << t.percorso.string() << ": " << mancanza(t)
        << (t.cartella_assente ? "" : "; " + alternative(t)) << "\n";
  }
  // A name the files cannot hold whole is a fault of this run too. The texts
  // are read again only to say where it stands.
  std::vector<std::string> lunghi;
  if (ha_nomi_lunghi(m)) {
    const file_letto l = leggi_limitato(linea, limite_testo);
    const file_letto s = leggi_limitato(servizio, limite_testo);
    lunghi = righe_nomi_lunghi(m, linea, l.byte(), servizio, s.byte());
  }
  for (const std::string& r : lunghi) err << r << "\n";
  const bool con_guasti = m.codice_errore != 0 || !lunghi.empty();
  // An author's last good files are not replaced by faulty ones unless asked.
  if (c.come == fine_build::completata && con_guasti && !scrivi_con_guasti) {
    err << "scenario: no binary file was written, since a fault was recorded "
           "(--write-on-fault writes them all the same)\n";
    return uscita_guasto_registrato;
  }
  const esito_build b = scrivi_build(c, cartella, nomi);
  switch (b.come) {
    case esito_build::fine::errore_box:
      err << "scenario:" << messaggio_errore(std::to_string(b.numero_errore)) << ": "
          << significato_codice(b.numero_errore) << "; no binary file was written\n";
      return uscita_errore_box;
    case esito_build::fine::griglia_assente:
      err << "scenario: no route length was read from " << linea.string()
          << ": the cell grid was never sized and no binary file was written\n";
      return uscita_griglia_assente;
    case esito_build::fine::file_non_scritto:
      err << "scenario: " << b.messaggio << "\n";
      return uscita_file_non_scritto;
    case esito_build::fine::completata:
      break;
  }
  for (const std::filesystem::path& p : b.scritti) out << "wrote " << p.string() << "\n";
  return con_guasti ? uscita_guasto_registrato : uscita_riuscita;
}
