#include "driver/prese_corsa.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <tuple>

namespace {

// A file's identity: its device and inode, with the name in that directory
// when the file does not exist yet. Nothing when it cannot be told.
struct identita {
  dev_t dispositivo = 0;
  ino_t inode = 0;
  std::string nome;
  bool operator==(const identita&) const = default;
};

std::filesystem::path o_qui(const std::filesystem::path& p) {
  return p.empty() ? std::filesystem::path(".") : p;
}

std::optional<identita> identita_di(const std::filesystem::path& p) {
  struct stat s {};
  if (::stat(o_qui(p).c_str(), &s) == 0) return identita{s.st_dev, s.st_ino, ""};
  if (errno != ENOENT) return std::nullopt;
  if (::stat(o_qui(p.parent_path()).c_str(), &s) != 0) return std::nullopt;
  return identita{s.st_dev, s.st_ino, p.filename().string()};
}

}  // namespace

prese_corsa::prese_corsa(const std::vector<cartella_usata>& cartelle) {
  // One entry per directory: alone wins over shared, the names are joined.
  struct voce {
    std::optional<identita> chi;
    cartella_usata c;
  };
  std::vector<voce> voci;
  for (const cartella_usata& c : cartelle) {
    const std::optional<identita> chi = identita_di(c.cartella);
    auto stessa = std::find_if(voci.begin(), voci.end(), [&](const voce& v) {
      return chi ? v.chi == chi : (!v.chi && v.c.cartella == c.cartella);
    });
    if (stessa == voci.end()) {
      voci.push_back({chi, c});
      continue;
    }
    if (c.uso == uso_cartella::scrittura) stessa->c.uso = uso_cartella::scrittura;
    stessa->c.nomi.insert(stessa->c.nomi.end(), c.nomi.begin(), c.nomi.end());
  }
  std::stable_sort(voci.begin(), voci.end(), [](const voce& a, const voce& b) {
    const auto chiave = [](const voce& v) {
      return v.chi ? std::make_tuple(v.chi->dispositivo, v.chi->inode)
                   : std::make_tuple(dev_t{0}, ino_t{0});
    };
    return chiave(a) < chiave(b);
  });
  for (const voce& v : voci) {
    blocchi_.push_back(std::make_unique<blocco_cartella>(v.c.cartella, v.c.nomi, v.c.uso));
    const std::vector<std::string>& a = blocchi_.back()->avvisi();
    avvisi_.insert(avvisi_.end(), a.begin(), a.end());
  }
}

std::optional<std::string> uscita_sovrapposta(const std::vector<std::filesystem::path>& ingressi,
                                              const std::vector<std::filesystem::path>& uscite) {
  for (size_t i = 0; i < uscite.size(); ++i) {
    const std::optional<identita> u = identita_di(uscite[i]);
    if (!u) continue;
    const auto stesso = [&](const std::filesystem::path& p) { return identita_di(p) == u; };
    for (const std::filesystem::path& p : ingressi) {
      if (u->nome.empty() && stesso(p))
        return uscite[i].string() + ": is the same file as " + p.string() +
               ", which this run reads";
    }
    for (size_t k = 0; k < i; ++k) {
      if (stesso(uscite[k]))
        return uscite[i].string() + ": is the same file as " + uscite[k].string() +
               ", which this run also writes";
    }
  }
  return std::nullopt;
}
