#include "driver/insieme_in_corso.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "driver/blocco_cartella.h"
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
  return !n.empty() && n != "." && n != ".." && n.find('/') == std::string_view::npos &&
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

bool regolare(int fd, const std::string& voce) {
  struct stat s {};
  return ::fstatat(fd, voce.c_str(), &s, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(s.st_mode);
}

std::vector<std::string> voci(int fd) {
  std::vector<std::string> r;
  const int copia = ::dup(fd);
  if (copia < 0) return r;
  DIR* d = ::fdopendir(copia);
  if (d == nullptr) {
    ::close(copia);
    return r;
  }
  // The copy shares the run's place in the directory: read from the start,
  // and left at the start for the next reading.
  ::rewinddir(d);
  while (const dirent* e = ::readdir(d)) r.emplace_back(e->d_name);
  ::rewinddir(d);
  ::closedir(d);
  std::sort(r.begin(), r.end());
  return r;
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
  return scrivi_file(cartella / nome_insieme(r.front().nome), testo);
}

void chiudi_insieme(const std::filesystem::path& cartella, const std::vector<rinomina>& r) {
  ::unlink((cartella / nome_insieme(r.front().nome)).c_str());
}

bool insieme_da_completare(int fd) {
  for (const std::string& v : voci(fd)) {
    if (finisce_con(v, suffisso_insieme) && regolare(fd, v)) return true;
  }
  return false;
}

std::vector<std::string> completa_insiemi(int fd, const std::filesystem::path& cartella) {
  std::vector<std::string> detto;
  const std::vector<std::string> tutte = voci(fd);
  for (const std::string& v : tutte) {
    if (!finisce_con(v, suffisso_insieme) || !regolare(fd, v)) continue;
    const file_letto letto = leggi_limitato(cartella / v, limite_insieme);
    if (!letto.ok()) continue;
    const auto insieme = leggi_insieme(v, letto.byte());
    if (!insieme) continue;
    bool completo = true;
    for (const rinomina& x : *insieme) {
      if (!regolare(fd, x.temporaneo)) continue;  // renamed before the run was killed
      if (::rename((cartella / x.temporaneo).c_str(), (cartella / x.nome).c_str()) != 0) {
        detto.push_back(
            (cartella / x.nome).string() +
            ": could not be completed from a killed run's set: " + std::strerror(errno));
        completo = false;
      }
    }
    // A record that could not be followed is kept for a run that can.
    if (!completo) continue;
    ::unlink((cartella / v).c_str());
    detto.push_back((cartella / v).string() + ": a run killed while replacing " +
                    elenco_nomi(*insieme) +
                    " left them half replaced; the new set is now in place");
  }
  // The temporary files of the records' own writes.
  for (const std::string& v : tutte) {
    const size_t punto = v.rfind(suffisso_temporaneo);
    if (punto == std::string::npos) continue;
    const std::string record = v.substr(0, punto);
    if (!finisce_con(record, suffisso_insieme) || !temporaneo_di(v, record)) continue;
    if (!regolare(fd, v) || ::unlinkat(fd, v.c_str(), 0) != 0) continue;
    detto.push_back((cartella / v).string() + ": removed, a temporary file a killed run left");
  }
  return detto;
}
