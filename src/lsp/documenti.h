// The texts open in the editor, kept whole in memory as the editor shows
// them, changed by the editor's full and incremental edits; what kind of
// text a file is by its name (the line text "<name>_linea.txt", the service
// text "<name>_<train>-.txt", as the tool names them in DIR); and the pairs
// the check takes: a line text with a service text of the same folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "compiler/descrizione_testi.h"
#include "lsp/campi_testo.h"
#include "lsp/posizioni.h"

// The path a "file:" URI names (percent escapes undone), or nothing for a
// URI of another scheme.
std::optional<std::string> percorso_da_uri(const std::string& uri);
// The "file:" URI of a path.
std::string uri_da_percorso(const std::string& percorso);

enum class genere_testo { linea, servizio, sconosciuto };

// What a file's name says: its kind, and the scenario name (and for a
// service text, the whole "<name>_<train>" part, split by the pairing).
struct nome_testo {
  genere_testo genere = genere_testo::sconosciuto;
  std::string cartella;
  std::string base;  // "<name>" of a line text, "<name>_<train>" of a service text
};
nome_testo leggi_nome_testo(const std::string& percorso);

// The description of a text's kind; the line text's when the name tells
// nothing and the editor's language does not either.
const descrizione_testo& descrizione_di(genere_testo g);

class documento {
 public:
  documento(std::string uri, std::string testo, int versione, genere_testo genere);

  const std::string& uri() const { return uri_; }
  const std::string& percorso() const { return percorso_; }
  const std::string& testo() const { return testo_; }
  int versione() const { return versione_; }
  genere_testo genere() const { return genere_; }
  const nome_testo& nome() const { return nome_; }

  // The text replaced whole, or one range of it (protocol positions).
  void sostituisci(std::string testo, int versione);
  void modifica(posizione_lsp da, posizione_lsp a, const std::string& nuovo, codifica_posizioni c);
  void versione(int v) { versione_ = v; }

  // Made again only after a change.
  const righe_testo_editor& righe() const;
  const std::string& byte() const;
  const testo_posto& posto() const;

 private:
  void dimentica();

  std::string uri_;
  std::string percorso_;
  std::string testo_;
  int versione_ = 0;
  genere_testo genere_;
  nome_testo nome_;
  mutable std::unique_ptr<righe_testo_editor> righe_;
  mutable std::optional<std::string> byte_;
  mutable std::optional<testo_posto> posto_;
};

// Two texts the check takes together, each by its path; `nome` and `treno`
// are the scenario name and train number the names give.
struct coppia_testi {
  std::string linea;
  std::string servizio;
  std::string nome;
  std::string treno;
  bool servizio_trovato = true;  // else no service text is open or on disk beside the line text
  bool linea_trovata = true;     // else no line text is
  bool operator<(const coppia_testi& o) const {
    return std::tie(linea, servizio) < std::tie(o.linea, o.servizio);
  }
};

class documenti {
 public:
  documento* trova(const std::string& uri);
  const documento* trova(const std::string& uri) const;
  documento& apri(std::string uri, std::string testo, int versione, genere_testo genere);
  void chiudi(const std::string& uri);
  const std::map<std::string, std::unique_ptr<documento>>& tutti() const { return aperti_; }

  // The open document of a path, if any.
  const documento* di_percorso(const std::string& percorso) const;

  // The pair a text belongs to: a line text with the first service text of
  // its name open, else the first on disk; a service text with the line
  // text of the longest name its own begins with that is open or on disk.
  std::optional<coppia_testi> coppia_di(const documento& d) const;

  // A text's bytes: the open document's, else the file's; nothing when
  // there is neither.
  std::optional<std::string> byte_di(const std::string& percorso) const;

 private:
  std::map<std::string, std::unique_ptr<documento>> aperti_;
};
