// The compiler's source texts as files of a directory, read as every input
// is (lettura_sicura: a regular file of at most limite_testo bytes). A text
// that does not exist is absent for the compiler; one that cannot be read or
// deleted for any other reason is a failure of the run: it is kept here and
// reported by the driver once the compiler returns.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "compiler/fonte_testi.h"
#include "driver/esito.h"

class fonte_file : public fonte_testi {
 public:
  // conserva: the texts are read but never deleted (the author tool).
  fonte_file(std::filesystem::path linea, std::filesystem::path treno, bool conserva = false);

  // Reads both texts now and keeps them for the compiler's reads, so that a
  // text that cannot be read stops the run before anything is compiled or
  // written; guasto() then names it.
  void leggi_subito();

  std::optional<std::string> leggi(testo_sorgente quale) override;
  void elimina(testo_sorgente quale) override;

  // The first failure met, or success.
  const esito& guasto() const { return guasto_; }

 private:
  const std::filesystem::path& percorso(testo_sorgente quale) const;
  std::optional<std::string> leggi_dal_disco(testo_sorgente quale);
  void segna(std::string messaggio);
  std::filesystem::path linea_;
  std::filesystem::path treno_;
  bool conserva_;
  // What leggi_subito read: each text, or nothing when it is absent (or
  // failed).
  std::optional<std::optional<std::string>> letto_linea_;
  std::optional<std::optional<std::string>> letto_treno_;
  esito guasto_ = esito::riuscito();
};
