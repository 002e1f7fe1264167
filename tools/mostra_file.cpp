#include "mostra_file.h"

#include "driver/stato_uscita.h"
#include "leggi_file.h"
#include "mostra_json.h"
#include "mostra_testo.h"

std::string testo_di(genere_file g, const modello& m) {
  switch (g) {
    case genere_file::tracciato:
      return testo_tracciato(m.tracciato);
    case genere_file::tabella:
      return testo_tabella(m.tabella);
    case genere_file::celle:
      return testo_celle(m.celle);
  }
  return "";
}

nlohmann::json json_di(genere_file g, const modello& m) {
  switch (g) {
    case genere_file::tracciato:
      return json_tracciato(m.tracciato);
    case genere_file::tabella:
      return json_tabella(m.tabella);
    case genere_file::celle:
      return json_celle(m.celle);
  }
  return nullptr;
}

int mostra_file(const std::filesystem::path& file, bool json, std::ostream& out,
                std::ostream& err) {
  const std::optional<genere_file> g = genere_da_nome(file.filename().string());
  if (!g) {
    err << "scenario: " << file.string() << ": not a compiled scenario file (the name must end in "
        << code_riconosciute() << ")\n";
    return uscita_file_non_scritto;
  }
  std::string motivo;
  const std::optional<std::string> byte = leggi_file(file, motivo);
  if (!byte) {
    err << "scenario: " << motivo << "\n";
    return uscita_file_non_scritto;
  }
  const file_uscita& f = file_di(*g);
  const std::string percorso = file.string();
  modello m;
  if (const auto errore = f.decodifica(*byte, m)) {
    err << "scenario: " << percorso << ": not a " << f.descrizione << ": " << *errore << "\n";
    return uscita_file_non_scritto;
  }
  if (json) {
    nlohmann::json j = json_di(*g, m);
    j["file"] = percorso;
    j["bytes"] = byte->size();
    out << j.dump(2) << "\n";
  } else {
    out << percorso << ": " << f.descrizione << ", " << byte->size() << " bytes\n"
        << testo_di(*g, m);
  }
  return uscita_riuscita;
}
