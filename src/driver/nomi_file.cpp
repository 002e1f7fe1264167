/*
 * Builds every file name of a run by plain concatenation of scenario name, train number and fixed
 * endings; a binary file's ending and whether it carries the train number come from its
 * file_uscita. genere_da_nome and code_riconosciute walk one shared order, longest ending first,
 * so the listed endings match the order in which a name is tried. The check for names Windows
 * keeps is pure string work, so both builds refuse the same names.
 */
#include "driver/nomi_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

bool finisce_con(const std::string& s, std::string_view coda) {
  return s.size() >= coda.size() && s.compare(s.size() - coda.size(), coda.size(), coda) == 0;
}

// The files of the build, longest ending first (then alphabetically, so the
// order does not hang on the table's).
std::vector<const file_uscita*> per_coda() {
  std::vector<const file_uscita*> r;
  for (const file_uscita& f : file_del_build) r.push_back(&f);
  // The longest ending goes first because a shorter one can be a tail of it: ".dat" would
  // otherwise claim "x_linea.dat".
  std::sort(r.begin(), r.end(), [](const file_uscita* a, const file_uscita* b) {
    const size_t na = std::strlen(a->coda), nb = std::strlen(b->coda);
    return na != nb ? na > nb : std::strcmp(a->coda, b->coda) < 0;
  });
  return r;
}

}  // namespace

nomi_file nomi_per(const std::string& s, const std::string& t) {
  nomi_file n;
  n.linea_txt = s + "_linea.txt";
  n.treno_txt = s + "_" + t + "-.txt";
  n.note = s + "_" + t + "_" + "note.txt";
  n.rallentamenti = s + "_" + t + "_" + "rallentamenti.txt";
  n.scheda = s + "_" + t + "_" + "scheda_treno.txt";
  n.nome_scenario = s;
  n.numero_treno = t;
  n.linea_dat = n.di(genere_file::tracciato);
  n.sim = n.di(genere_file::tabella);
  n.dat = n.di(genere_file::celle);
  return n;
}

std::string nomi_file::di(const file_uscita& f) const {
  // With scenario "R" and train "7", an ending ".dat" gives "R_7.dat" when con_treno is set and
  // "R.dat" when it is not.
  return nome_scenario + (f.con_treno ? "_" + numero_treno : "") + f.coda;
}

std::optional<genere_file> genere_da_nome(const std::string& nome) {
  for (const file_uscita* f : per_coda()) {
    // The first ending that fits wins; a name that fits none gives nullopt.
    if (finisce_con(nome, f->coda)) return f->genere;
  }
  return std::nullopt;
}

std::string code_riconosciute() {
  const std::vector<const file_uscita*> f = per_coda();
  std::string r;
  for (size_t i = 0; i < f.size(); ++i) {
    // With three endings, the second is preceded by ", " and the last by " or ".
    if (i > 0) r += i + 1 == f.size() ? " or " : ", ";
    r += "\"" + std::string(f[i]->coda) + "\"";
  }
  return r;
}

std::string dispositivo_riservato(std::string_view nome_file) {
  // Only the text before the first dot counts: "Com1.tar.gz" gives "Com1", and "nul .txt" gives
  // "nul" once the trailing blank is dropped.
  std::string testa(nome_file.substr(0, nome_file.find('.')));
  while (!testa.empty() && testa.back() == ' ') testa.pop_back();
  for (char& c : testa) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* d : {"CON", "PRN", "AUX", "NUL"})
    if (testa == d) return testa;
  // A single digit from 1 to 9 only, so "COM0" and "COM10" are plain names.
  const bool numerato = testa.size() == 4 && (testa.starts_with("COM") || testa.starts_with("LPT"));
  return numerato && testa[3] >= '1' && testa[3] <= '9' ? testa : "";
}

std::string motivo_nome_non_windows(std::string_view nome_file) {
  if (const std::string d = dispositivo_riservato(nome_file); !d.empty())
    return "is a name Windows keeps for the device " + d;
  // An empty name passes both checks and gets an empty reason.
  if (!nome_file.empty() && (nome_file.back() == '.' || nome_file.back() == ' '))
    return std::string("ends with '") + nome_file.back() + "', which Windows drops from a name";
  return "";
}
