/*
 * Picks a read limit from the file's name and reads the whole file under it, passing a failure's
 * message back through errore.
 */
#include "driver/leggi_file.h"

#include "driver/nomi_file.h"

const limite_lettura& limite_per_nome(const std::string& nome) {
  if (const std::optional<genere_file> g = genere_da_nome(nome)) return *file_di(*g).limite;
  // An unknown name gets the largest limit of any build file; on a tie, the earlier one is kept.
  const limite_lettura* piu_grande = file_del_build[0].limite;
  for (const file_uscita& f : file_del_build) {
    if (f.limite->byte > piu_grande->byte) piu_grande = f.limite;
  }
  return *piu_grande;
}

std::optional<std::string> leggi_file(const std::filesystem::path& percorso, std::string& errore) {
  file_letto f = leggi_limitato(percorso, limite_per_nome(percorso.filename().string()));
  if (!f.ok()) {
    errore = f.messaggio();
    return std::nullopt;
  }
  return std::move(f.byte());
}
