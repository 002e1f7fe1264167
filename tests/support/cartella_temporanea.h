// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

class cartella_temporanea {
 public:
  cartella_temporanea() {
    std::string modello = (std::filesystem::temp_directory_path() / "prova_XXXXXX").string();
    // mkdtemp rewrites the six X's in place, so it is handed the string's own writable buffer; the
    // directory it makes is new and unique.
    percorso_ = ::mkdtemp(modello.data());
  }
  ~cartella_temporanea() {
    std::error_code ec;
    // Owner rights are added back to the directory first, so that one a test made unreadable can
    // still be emptied; the error-code overloads keep the destructor from throwing.
    std::filesystem::permissions(percorso_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(percorso_, ec);
  }
  cartella_temporanea(const cartella_temporanea&) = delete;
  cartella_temporanea& operator=(const cartella_temporanea&) = delete;

  const std::filesystem::path& percorso() const { return percorso_; }
  std::filesystem::path operator/(const std::string& nome) const { return percorso_ / nome; }

 private:
  std::filesystem::path percorso_;
};

inline std::string leggi_tutto(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  // Binary mode keeps CR LF bytes exactly as written.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void scrivi_tutto(const std::filesystem::path& p, const std::string& testo) {
  std::ofstream out(p, std::ios::binary);
  out << testo;
}

// Names of the entries of a directory, sorted.
inline std::string elenco(const std::filesystem::path& cartella) {
  std::string nomi;
  std::vector<std::string> v;
  for (const auto& e : std::filesystem::directory_iterator(cartella))
    v.push_back(e.path().filename().string());
  // directory_iterator gives no set order, hence the sort; each name is followed by a newline, and
  // an empty directory gives an empty string.
  std::sort(v.begin(), v.end());
  for (const auto& n : v) nomi += n + "\n";
  return nomi;
}
