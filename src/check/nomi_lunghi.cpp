/*
 * Reports model table entries whose names exceed `byte_massimi_nome` bytes: `ha_nomi_lunghi` says
 * whether any exist, and `righe_nomi_lunghi` builds one message per such entry, prefixed with the
 * file and line where the name first appears.
 */
#include "check/nomi_lunghi.h"

#include <algorithm>

#include "model/campi.h"

bool ha_nomi_lunghi(const modello& m) {
  return std::any_of(m.tabella.begin(), m.tabella.end(),
                     [](const voce& v) { return v.nome.size() > byte_massimi_nome; });
}

std::vector<std::string> righe_nomi_lunghi(const modello& m,
                                           const std::filesystem::path& testo_linea,
                                           std::string_view linea,
                                           const std::filesystem::path& testo_treno,
                                           std::string_view treno) {
  std::vector<std::string> r;
  for (size_t k = 0; k < m.tabella.size(); ++k) {
    const std::string& nome = m.tabella[k].nome;
    if (nome.size() <= byte_massimi_nome) continue;
    std::string dove;
    // The service text is searched before the line text, and the first text containing the name
    // wins.
    for (const auto& [percorso, testo] : {std::pair{&testo_treno, treno}, {&testo_linea, linea}}) {
      const size_t i = testo.find(nome);
      if (i == std::string_view::npos) continue;
      const auto riga = std::count(testo.begin(), testo.begin() + static_cast<ptrdiff_t>(i), '\n');
      dove = percorso->string() + ":" + std::to_string(riga + 1) + ": ";
      break;
    }
    // A name found in neither text gets the service file without a line.
    if (dove.empty()) dove = testo_treno.string() + ": ";
    r.push_back(dove + nome_voce(static_cast<int>(k)) + ": the name is " +
                std::to_string(nome.size()) + " bytes long, more than the " +
                std::to_string(byte_massimi_nome) +
                " a record's name can hold: the files would keep only its first " +
                std::to_string(byte_massimi_nome) + " bytes");
  }
  return r;
}
