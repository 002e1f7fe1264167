/*
 * Gathers the directories one run uses into one hold per directory, telling directories apart by
 * identity, so two spellings of one directory merge and its holds are taken once, in identity
 * order. The same identity, extended to a file that does not exist yet by its directory's identity
 * plus its name, lets uscita_sovrapposta find an output that is also an input or an earlier
 * output.
 */
#include "driver/prese_corsa.h"

#include <algorithm>
#include <tuple>

#include "driver/console.h"
#include "driver/identita_file.h"

namespace {

// A file's identity (identita_file.h), with the name in that directory when
// the file does not exist yet. Nothing when it cannot be told.
struct identita {
  identita_file file;
  std::string nome;
  bool operator==(const identita&) const = default;
};

std::filesystem::path o_qui(const std::filesystem::path& p) {
  // An empty path, such as the parent of a bare file name, stands for the current directory.
  return p.empty() ? std::filesystem::path(".") : p;
}

std::optional<identita> identita_di(const std::filesystem::path& p) {
  const identita_letta l = identita_di_file(o_qui(p));
  if (l.identita) return identita{*l.identita, ""};
  // Any failure other than absence leaves the path without an identity.
  if (!l.assente) return std::nullopt;
  const identita_letta c = identita_di_file(o_qui(p.parent_path()));
  if (!c.identita) return std::nullopt;
  // When the directory cannot be told either, nothing is returned, and such a path is never
  // matched.
  return identita{*c.identita, testo_percorso(p.filename())};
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
      // A directory without identity merges only with an entry whose path is spelled exactly the
      // same.
      return chi ? v.chi == chi : (!v.chi && v.c.cartella == c.cartella);
    });
    if (stessa == voci.end()) {
      voci.push_back({chi, c});
      continue;
    }
    // A directory that any entry writes into is held alone.
    if (c.uso == uso_cartella::scrittura) stessa->c.uso = uso_cartella::scrittura;
    stessa->c.nomi.insert(stessa->c.nomi.end(), c.nomi.begin(), c.nomi.end());
  }
  // The stable sort keeps the given order among entries with equal keys, and every entry without
  // identity shares the key identita_file{}.
  std::stable_sort(voci.begin(), voci.end(), [](const voce& a, const voce& b) {
    const auto chiave = [](const voce& v) { return v.chi ? v.chi->file : identita_file{}; };
    return chiave(a) < chiave(b);
  });
  for (const voce& v : voci) {
    // Each hold is taken here, in the sorted order; its notices are added to the run's in that
    // same order.
    blocchi_.push_back(std::make_unique<blocco_cartella>(v.c.cartella, v.c.nomi, v.c.uso));
    const std::vector<std::string>& a = blocchi_.back()->avvisi();
    avvisi_.insert(avvisi_.end(), a.begin(), a.end());
  }
}

std::optional<std::string> uscita_sovrapposta(const std::vector<std::filesystem::path>& ingressi,
                                              const std::vector<std::filesystem::path>& uscite) {
  for (size_t i = 0; i < uscite.size(); ++i) {
    const std::optional<identita> u = identita_di(uscite[i]);
    // An output whose identity cannot be told is skipped and never refused.
    if (!u) continue;
    const auto stesso = [&](const std::filesystem::path& p) { return identita_di(p) == u; };
    for (const std::filesystem::path& p : ingressi) {
      // An output that does not exist yet is not compared with the inputs.
      if (u->nome.empty() && stesso(p))
        return testo_percorso(uscite[i]) + ": is the same file as " + testo_percorso(p) +
               ", which this run reads";
    }
    // Earlier outputs are compared whether they exist or not, so two spellings of one new file in
    // one directory match by directory and name.
    for (size_t k = 0; k < i; ++k) {
      if (stesso(uscite[k]))
        return testo_percorso(uscite[i]) + ": is the same file as " + testo_percorso(uscite[k]) +
               ", which this run also writes";
    }
  }
  return std::nullopt;
}
