/*
 * Reads a file with a size limit chosen from its kind of compiled file.
 */
#include "leggi_file.h"

#include "mostra_file.h"

const limite_lettura& limite_per_nome(const std::string& nome) {
  const std::optional<genere_file> g = genere_da_nome(nome);
  // A name of no known kind gets the tracciato limit, as does the fall-through after the switch.
  if (!g) return limite_tracciato;
  switch (*g) {
    case genere_file::tracciato:
      return limite_tracciato;
    case genere_file::tabella:
      return limite_tabella;
    case genere_file::celle:
      return limite_celle;
  }
  return limite_tracciato;
}

std::optional<std::string> leggi_file(const std::filesystem::path& percorso, std::string& errore) {
  // The limit follows the file name only, not the file's contents.
  file_letto f = leggi_limitato(percorso, limite_per_nome(percorso.filename().string()));
  if (!f.ok()) {
    errore = f.messaggio();
    return std::nullopt;
  }
  return std::move(f.byte());
}
