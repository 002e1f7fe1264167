#include "mostra_file.h"

#include <stdexcept>

#include "driver/leggi_file.h"
#include "driver/prese_corsa.h"
#include "driver/stato_uscita.h"
#include "dump/mostra_json.h"
#include "dump/mostra_testo.h"

// How the dump shows what each file of the build holds: a switch with no
// default, so a new kind of file does not build until it has its view.
std::string testo_di(genere_file g, const modello& m) {
  switch (g) {
    case genere_file::tracciato:
      return testo_tracciato(per_metri(m.tracciato));
    case genere_file::tabella:
      return testo_tabella(m.tabella);
    case genere_file::celle:
      return testo_celle(m.celle);
  }
  throw std::logic_error("a kind of file with no view");
}

nlohmann::json json_di(genere_file g, const modello& m) {
  switch (g) {
    case genere_file::tracciato:
      return json_tracciato(per_metri(m.tracciato));
    case genere_file::tabella:
      return json_tabella(m.tabella);
    case genere_file::celle:
      return json_celle(m.celle);
  }
  throw std::logic_error("a kind of file with no view");
}

namespace {

// The cells of the scenario whose table file is `tabella`, from the cells
// file beside it; nothing when that cannot be read.
std::optional<std::vector<cella>> celle_accanto(const std::filesystem::path& tabella) {
  const std::string nome = tabella.filename().string();
  const std::string_view coda = file_di(genere_file::tabella).coda;
  const std::filesystem::path p =
      tabella.parent_path() /
      (nome.substr(0, nome.size() - coda.size()) + file_di(genere_file::celle).coda);
  std::string motivo;
  const std::optional<std::string> byte = leggi_file(p, motivo);
  modello m;
  if (!byte || file_di(genere_file::celle).decodifica(*byte, m)) return std::nullopt;
  return std::move(m.celle);
}

}  // namespace

int mostra_file(const std::filesystem::path& file, bool json, std::ostream& out,
                std::ostream& err) {
  const std::optional<genere_file> g = genere_da_nome(file.filename().string());
  if (!g) {
    err << "scenario: " << file.string() << ": not a compiled scenario file (the name must end in "
        << code_riconosciute() << ")\n";
    return uscita_file_non_scritto;
  }
  // Read with its directory held, so that a set a killed run left half
  // replaced is completed first.
  const prese_corsa prese({{file.parent_path(), uso_cartella::lettura, {}}});
  for (const std::string& a : prese.avvisi()) err << "scenario: " << a << "\n";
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
    // The table holds the stations and their times; the least running times
    // need the cells too.
    if (*g == genere_file::tabella) {
      const std::optional<std::vector<cella>> celle = celle_accanto(file);
      j["service"] = json_orario(m.tabella, celle ? &*celle : nullptr);
    }
    // The texts from the file are valid UTF-8 already; the path, from the
    // file system, need not be, and a byte that is not gets U+FFFD.
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  } else {
    out << percorso << ": " << f.descrizione << ", " << byte->size() << " bytes\n"
        << testo_di(*g, m);
  }
  return uscita_riuscita;
}
