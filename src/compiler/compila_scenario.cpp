/*
 * Runs the build in memory. The caller's source is wrapped so that reads pass through and
 * deletions are only noted. The model is filled, completed and stamped, then the output files are
 * chosen from file_del_build.
 */
#include "compiler/compila_scenario.h"

#include "compiler/codici_gara.h"
#include "compiler/completamento.h"
#include "compiler/memorizza_dati.h"

namespace {

// Reads through the caller's source and notes each deletion instead of
// performing it.
class fonte_annotata : public fonte_testi {
 public:
  fonte_annotata(fonte_testi& testi, std::vector<testo_sorgente>& eliminati)
      : testi_(testi), eliminati_(eliminati) {}
  std::optional<std::string> leggi(testo_sorgente quale) override { return testi_.leggi(quale); }
  // Only noted, in the order asked; the caller removes the texts later.
  void elimina(testo_sorgente quale) override { eliminati_.push_back(quale); }

 private:
  fonte_testi& testi_;
  std::vector<testo_sorgente>& eliminati_;
};

}  // namespace

esito_compilazione compila_scenario(const richiesta_build& r, fonte_testi& testi) {
  esito_compilazione e;
  modello& m = e.m;
  m.nome_scenario = r.nome_scenario;
  m.numero_treno = r.numero_treno;
  m.j = r.j;
  m.ascolto = r.ascolto;
  // Both the faults and the table start empty before any text is read.
  azzera_guasti(m);
  azzera_tabella(m);
  fonte_annotata fonte(testi, e.eliminati);
  memorizza_dati(m, fonte);
  // Detached once the reading ends, so the completion pass and the stamp are never reported to it.
  m.ascolto = nullptr;

  if (!griglia_dimensionata(m)) {
    e.come = fine_build::griglia_assente;
    return e;
  }
  completa_codici(m);
  // On a stamp error, the number is kept and e.file stays empty.
  if (const int32_t numero = timbra_codici_gara(m); numero != 0) {
    e.come = fine_build::errore_box;
    e.numero_errore = numero;
    return e;
  }
  for (const file_uscita& f : file_del_build) {
    // A file that needs the plan is listed only when j is non-zero; with j 0 it is left out, and
    // the other files keep their order.
    if (!f.serve_piano || m.j != 0) e.file.push_back(&f);
  }
  return e;
}
