// The scenario name and the train number an author gives on the command line
// (--name, --train): whether they can name files inside DIR on the
// simulator's platform and be stored in the files, and, when a text is
// missing, which texts DIR holds under other names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Why `nome` cannot be used, or nothing when it can. Refused: a name that
// would leave the directory (a path separator of either platform, ".."), one
// that the simulator's platform cannot use in a file name (a control
// character, one of < > : " | ? *, a trailing dot or blank, a device's name
// before a dot: "NUL.1" makes "NUL.1_linea.txt"), and one that is
// not valid UTF-8 or holds a character Windows-1252 lacks (the name is stored
// in the files in that code page).
std::optional<std::string> motivo_nome_rifiutato(std::string_view nome);

// The name as the files store it: its Windows-1252 bytes. Only for a name
// that motivo_nome_rifiutato accepts.
std::string nome_in_cp1252(std::string_view nome);

// A text named after --name and --train that is not in DIR, and the texts of
// its kind DIR holds under other names, each with the options that would
// name it: "Lago_linea.txt (--name Lago)". A missing DIR is one entry, DIR
// itself, with `cartella_assente`.
struct testo_mancante {
  std::filesystem::path percorso;
  bool servizio = false;  // the service text, else the line text
  bool cartella_assente = false;
  std::vector<std::string> trovati;
};

// The line text, then the service text, each when it is missing from
// `cartella`; empty when both are there.
std::vector<testo_mancante> testi_mancanti(const std::filesystem::path& cartella,
                                           const std::string& nome, const std::string& treno);

// "no line text of this name" or "no such directory".
std::string mancanza(const testo_mancante& t);
// "the directory holds Lago_linea.txt (--name Lago)", or "... holds none
// under another name".
std::string alternative(const testo_mancante& t);
