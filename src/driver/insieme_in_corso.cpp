#include "driver/insieme_in_corso.h"

#include <algorithm>
#include <optional>

#include "driver/blocco_cartella.h"
#include "driver/cartella_sistema.h"
#include "driver/console.h"
#include "driver/lettura_sicura.h"
#include "driver/scrittura_file.h"

namespace {

// The record's first line: a file of another origin that merely ends in
// ".insieme" is never taken for one.
constexpr std::string_view intestazione = "insieme in corso 1\n";

// Far more than the names of any set.
constexpr limite_lettura limite_insieme{1u << 16, "a record of a set in progress"};

bool finisce_con(std::string_view s, std::string_view coda) {
  return s.size() > coda.size() && s.substr(s.size() - coda.size()) == coda;
}

// A name inside the directory: not empty, no separator, not "." or "..".
bool nome_semplice(std::string_view n) {
  return !n.empty() && n != "." && n != ".." && n.find_first_of("/\\") == std::string_view::npos &&
         n.find('\0') == std::string_view::npos;
}

// The files of the record named `voce`, or nothing when it is not wholly a
// record of a set whose first file names it.
std::optional<std::vector<rinomina>> leggi_insieme(const std::string& voce,
                                                   const std::string& byte) {
  if (byte.compare(0, intestazione.size(), intestazione) != 0) return std::nullopt;
  std::vector<rinomina> r;
  size_t i = intestazione.size();
  while (i < byte.size()) {
    const size_t fine = byte.find('\n', i);
    if (fine == std::string::npos) return std::nullopt;
    const std::string riga = byte.substr(i, fine - i);
    const size_t tab = riga.find('\t');
    if (tab == std::string::npos) return std::nullopt;
    rinomina x{riga.substr(0, tab), riga.substr(tab + 1)};
    if (!nome_semplice(x.nome) || !nome_semplice(x.temporaneo) ||
        !temporaneo_di(x.temporaneo, x.nome))
      return std::nullopt;
    r.push_back(std::move(x));
    i = fine + 1;
  }
  if (r.empty() || nome_insieme(r.front().nome) != voce) return std::nullopt;
  return r;
}

bool tra(const std::vector<std::string>& voci, const std::string& v) {
  return std::binary_search(voci.begin(), voci.end(), v);
}

// A name of the record inside the directory, as the system reads it.
std::filesystem::path in_cartella(const std::filesystem::path& cartella, const std::string& nome) {
  return cartella / percorso_utf8(nome);
}

std::string elenco_nomi(const std::vector<rinomina>& r) {
  std::string s;
  for (size_t i = 0; i < r.size(); ++i) {
    s += i == 0 ? "" : (i + 1 == r.size() ? " and " : ", ");
    s += r[i].nome;
  }
  return s;
}

}  // namespace

std::string nome_insieme(const std::string& primo) {
  return primo + std::string(suffisso_insieme);
}

esito registra_insieme(const std::filesystem::path& cartella, const std::vector<rinomina>& r) {
  std::string testo(intestazione);
  for (const rinomina& x : r) testo += x.temporaneo + "\t" + x.nome + "\n";
  return scrivi_file(in_cartella(cartella, nome_insieme(r.front().nome)), testo);
}

void chiudi_insieme(const std::filesystem::path& cartella, const std::vector<rinomina>& r) {
  rimuovi_file(in_cartella(cartella, nome_insieme(r.front().nome)));
}

bool insieme_da_completare(const std::filesystem::path& cartella) {
  for (const std::string& v : file_regolari(cartella)) {
    if (finisce_con(v, suffisso_insieme)) return true;
  }
  return false;
}

std::vector<std::string> completa_insiemi(const std::filesystem::path& cartella) {
  std::vector<std::string> detto;
  const std::vector<std::string> tutte = file_regolari(cartella);
  for (const std::string& v : tutte) {
    if (!finisce_con(v, suffisso_insieme)) continue;
    const file_letto letto = leggi_limitato(in_cartella(cartella, v), limite_insieme);
    if (!letto.ok()) continue;
    const auto insieme = leggi_insieme(v, letto.byte());
    if (!insieme) continue;
    bool completo = true;
    for (const rinomina& x : *insieme) {
      if (!tra(tutte, x.temporaneo)) continue;  // renamed before the run was killed
      const std::filesystem::path nome = in_cartella(cartella, x.nome);
      if (const std::string motivo = rinomina_su(in_cartella(cartella, x.temporaneo), nome);
          !motivo.empty()) {
        detto.push_back(testo_percorso(nome) +
                        ": could not be completed from a killed run's set: " + motivo);
        completo = false;
      }
    }
    // A record that could not be followed is kept for a run that can.
    if (!completo) continue;
    rimuovi_file(in_cartella(cartella, v));
    detto.push_back(testo_percorso(in_cartella(cartella, v)) + ": a run killed while replacing " +
                    elenco_nomi(*insieme) +
                    " left them half replaced; the new set is now in place");
  }
  // The temporary files of the records' own writes.
  for (const std::string& v : tutte) {
    const size_t punto = v.rfind(suffisso_temporaneo);
    if (punto == std::string::npos) continue;
    const std::string record = v.substr(0, punto);
    if (!finisce_con(record, suffisso_insieme) || !temporaneo_di(v, record)) continue;
    if (!rimuovi_file(in_cartella(cartella, v))) continue;
    detto.push_back(testo_percorso(in_cartella(cartella, v)) +
                    ": removed, a temporary file a killed run left");
  }
  return detto;
}
