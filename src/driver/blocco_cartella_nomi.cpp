// The names of the temporary files a run leaves behind, the same on every
// system.
#include "driver/blocco_cartella.h"
#include "driver/scrittura_file.h"

namespace {

// The characters mkstemp puts in place of the six X.
bool di_mkstemp(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool temporaneo_di(const std::string& voce, const std::string& nome) {
  const std::string inizio = nome + std::string(suffisso_temporaneo);
  if (voce.size() != inizio.size() + 6 || voce.compare(0, inizio.size(), inizio) != 0) return false;
  for (size_t i = inizio.size(); i < voce.size(); ++i)
    if (!di_mkstemp(voce[i])) return false;
  return true;
}

std::vector<std::string> nomi_di_una_corsa(const nomi_file& n) {
  std::vector<std::string> r = {n.linea_txt, n.treno_txt, n.note, n.rallentamenti, n.scheda};
  for (const file_uscita& f : file_del_build) r.push_back(n.di(f));
  return r;
}
