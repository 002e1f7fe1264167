/*
 * Serves the compiler's two texts from their files, from what leggi_subito kept or else straight
 * from disk through leggi_limitato. A missing file quietly gives nothing; a failed read also gives
 * nothing, but its message goes to guasto_, which keeps only the first failure, as with a failed
 * deletion. Deleting is skipped when conserva was given.
 */
#include "driver/fonte_file.h"

#include "driver/lettura_sicura.h"
#include "driver/scrittura_file.h"

fonte_file::fonte_file(std::filesystem::path linea, std::filesystem::path treno, bool conserva)
    : linea_(std::move(linea)), treno_(std::move(treno)), conserva_(conserva) {}

const std::filesystem::path& fonte_file::percorso(testo_sorgente quale) const {
  return quale == testo_sorgente::linea ? linea_ : treno_;
}

void fonte_file::segna(std::string messaggio) {
  if (guasto_.ok()) guasto_ = esito::fallito(std::move(messaggio));
}

void fonte_file::leggi_subito() {
  letto_linea_ = leggi_dal_disco(testo_sorgente::linea);
  letto_treno_ = leggi_dal_disco(testo_sorgente::treno);
}

std::optional<std::string> fonte_file::leggi(testo_sorgente quale) {
  auto& letto = quale == testo_sorgente::linea ? letto_linea_ : letto_treno_;
  // A text kept as absent or failed returns nothing without touching the disk again.
  if (letto) return *letto;
  return leggi_dal_disco(quale);
}

std::optional<std::string> fonte_file::leggi_dal_disco(testo_sorgente quale) {
  file_letto f = leggi_limitato(percorso(quale), limite_testo);
  switch (f.come()) {
    case file_letto::stato::letto:
      return std::move(f.byte());
    case file_letto::stato::assente:
      return std::nullopt;
    case file_letto::stato::fallito:
      break;
  }
  segna(f.messaggio());
  return std::nullopt;
}

void fonte_file::elimina(testo_sorgente quale) {
  if (conserva_) return;
  // Never a directory standing in the text's place, even an empty one.
  if (std::string m = elimina_file(percorso(quale)); !m.empty()) segna(std::move(m));
}
