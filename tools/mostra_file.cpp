#include "mostra_file.h"

#include "driver/stato_uscita.h"
#include "leggi_file.h"
#include "mostra_json.h"
#include "mostra_testo.h"
#include "output/lettura_binari.h"

namespace {

bool finisce_con(const std::string& s, const std::string& coda) {
  return s.size() >= coda.size() && s.compare(s.size() - coda.size(), coda.size(), coda) == 0;
}

const char* nome_genere(genere_file g) {
  switch (g) {
    case genere_file::tracciato:
      return "line geometry file";
    case genere_file::tabella:
      return "table file";
    case genere_file::celle:
      return "cell file";
  }
  return "";
}

// Decodes the bytes and renders them; the error of a file that does not fit.
template <class T, class F, class G>
int rendi(const lettura<T>& l, bool json, const std::string& nome, size_t dimensione, genere_file g,
          F in_testo, G in_json, std::ostream& out, std::ostream& err) {
  if (!l.ok()) {
    err << "scenario: " << nome << ": not a " << nome_genere(g) << ": " << l.errore() << "\n";
    return uscita_file_non_scritto;
  }
  if (json) {
    nlohmann::json j = in_json(l.valore());
    j["file"] = nome;
    j["bytes"] = dimensione;
    out << j.dump(2) << "\n";
  } else {
    out << nome << ": " << nome_genere(g) << ", " << dimensione << " bytes\n"
        << in_testo(l.valore());
  }
  return uscita_riuscita;
}

}  // namespace

std::optional<genere_file> genere_da_nome(const std::string& nome) {
  if (finisce_con(nome, "_linea.dat")) return genere_file::tracciato;
  if (finisce_con(nome, ".dat")) return genere_file::celle;
  if (finisce_con(nome, ".sim")) return genere_file::tabella;
  return std::nullopt;
}

int mostra_file(const std::filesystem::path& file, bool json, std::ostream& out,
                std::ostream& err) {
  const std::string nome = file.filename().string();
  const std::optional<genere_file> g = genere_da_nome(nome);
  if (!g) {
    err << "scenario: " << file.string()
        << ": not a compiled scenario file (the name must end in \"_linea.dat\", \".dat\" or "
           "\".sim\")\n";
    return uscita_file_non_scritto;
  }
  std::string motivo;
  const std::optional<std::string> byte = leggi_file(file, motivo);
  if (!byte) {
    err << "scenario: " << motivo << "\n";
    return uscita_file_non_scritto;
  }
  const std::string percorso = file.string();
  switch (*g) {
    case genere_file::tracciato:
      return rendi(leggi_tracciato(*byte), json, percorso, byte->size(), *g, testo_tracciato,
                   json_tracciato, out, err);
    case genere_file::tabella:
      return rendi(leggi_tabella(*byte), json, percorso, byte->size(), *g, testo_tabella,
                   json_tabella, out, err);
    case genere_file::celle:
      return rendi(leggi_celle(*byte), json, percorso, byte->size(), *g, testo_celle, json_celle,
                   out, err);
  }
  return uscita_file_non_scritto;
}
