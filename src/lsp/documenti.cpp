/*
 * Keeps the editor's open texts and works out which files pair up. A documento holds the editor's
 * text and builds three views of it on demand: its line table, its byte form and its laid-out
 * rows. Every change drops all three through dimentica, so each is rebuilt from the current text.
 * documenti maps URIs to documents and, for a path, prefers the open document to the file on disk,
 * both when reading bytes and when looking for the partner text. The kind of text comes from the
 * suffix of the file name.
 */
#include "lsp/documenti.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "driver/console.h"
#include "driver/leggi_file.h"

namespace {

constexpr std::string_view coda_linea = "_linea.txt";
constexpr std::string_view coda_servizio = "-.txt";

bool finisce_con(std::string_view s, std::string_view coda) {
  // Strictly longer: a name that is only the suffix, such as "-.txt", has no base and is neither
  // kind.
  return s.size() > coda.size() && s.substr(s.size() - coda.size()) == coda;
}

int cifra_esadecimale(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool esiste(const std::string& percorso) {
  std::error_code ec;
  return std::filesystem::is_regular_file(percorso_utf8(percorso), ec);
}

std::string unisci(const std::string& cartella, const std::string& nome) {
  return cartella.empty() ? nome : testo_percorso(percorso_utf8(cartella) / percorso_utf8(nome));
}

}  // namespace

std::optional<std::string> percorso_da_uri(const std::string& uri) {
  constexpr std::string_view schema = "file://";
  if (uri.compare(0, schema.size(), schema) != 0) return std::nullopt;
  std::string p;
  for (size_t i = schema.size(); i < uri.size(); ++i) {
    // A '%' not followed by two hex digits is kept as it is. Example: "%41" becomes 'A', while a
    // trailing "%4" stays.
    if (uri[i] == '%' && i + 2 < uri.size() + 0 && cifra_esadecimale(uri[i + 1]) >= 0 &&
        cifra_esadecimale(uri[i + 2]) >= 0) {
      p += static_cast<char>(cifra_esadecimale(uri[i + 1]) * 16 + cifra_esadecimale(uri[i + 2]));
      i += 2;
    } else {
      p += uri[i];
    }
  }
  // "file:///C:/dir" names "C:/dir" on Windows.
  if (p.size() >= 3 && p[0] == '/' && std::isalpha(static_cast<unsigned char>(p[1])) &&
      p[2] == ':') {
    p.erase(0, 1);
  }
  return p;
}

std::string uri_da_percorso(const std::string& percorso) {
  static const char* const esadecimali = "0123456789ABCDEF";
  std::string p = percorso;
  std::replace(p.begin(), p.end(), '\\', '/');
  std::string r = "file://";
  if (p.empty() || p[0] != '/') r += '/';
  for (const char c : p) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (std::isalnum(b) || std::string_view("/-._~").find(c) != std::string_view::npos) {
      r += c;
    } else {
      r += '%';
      r += esadecimali[b >> 4];
      r += esadecimali[b & 15];
    }
  }
  return r;
}

nome_testo leggi_nome_testo(const std::string& percorso) {
  const std::filesystem::path p = percorso_utf8(percorso);
  const std::string file = testo_percorso(p.filename());
  nome_testo n;
  n.cartella = testo_percorso(p.parent_path());
  if (finisce_con(file, coda_linea)) {
    n.genere = genere_testo::linea;
    n.base = file.substr(0, file.size() - coda_linea.size());
  } else if (finisce_con(file, coda_servizio)) {
    n.genere = genere_testo::servizio;
    n.base = file.substr(0, file.size() - coda_servizio.size());
  }
  return n;
}

const descrizione_testo& descrizione_di(genere_testo g) {
  return g == genere_testo::servizio ? descrizione_treno : descrizione_linea;
}

documento::documento(std::string uri, std::string testo, int versione, genere_testo genere)
    : uri_(std::move(uri)), testo_(std::move(testo)), versione_(versione), genere_(genere) {
  percorso_ = percorso_da_uri(uri_).value_or("");
  nome_ = leggi_nome_testo(percorso_);
  // A kind given by the caller wins; only sconosciuto falls back to the kind the name gives.
  if (genere_ == genere_testo::sconosciuto) genere_ = nome_.genere;
}

void documento::dimentica() {
  righe_.reset();
  byte_.reset();
  posto_.reset();
}

void documento::sostituisci(std::string testo, int versione) {
  testo_ = std::move(testo);
  versione_ = versione;
  dimentica();
}

void documento::modifica(posizione_lsp da, posizione_lsp a, const std::string& nuovo,
                         codifica_posizioni c) {
  // Both offsets are read from the line table of the text before the edit; a reversed range is
  // swapped.
  size_t i = righe().offset(da, c);
  size_t j = righe().offset(a, c);
  if (j < i) std::swap(i, j);
  testo_.replace(i, j - i, nuovo);
  dimentica();
}

const righe_testo_editor& documento::righe() const {
  if (!righe_) righe_ = std::make_unique<righe_testo_editor>(testo_);
  return *righe_;
}

const std::string& documento::byte() const {
  if (!byte_) byte_ = byte_testo(testo_);
  return *byte_;
}

const testo_posto& documento::posto() const {
  // Built from byte(), so this also fills the byte cache.
  if (!posto_) posto_ = posa_testo(byte(), descrizione_di(genere_));
  return *posto_;
}

documento* documenti::trova(const std::string& uri) {
  const auto it = aperti_.find(uri);
  return it == aperti_.end() ? nullptr : it->second.get();
}

const documento* documenti::trova(const std::string& uri) const {
  const auto it = aperti_.find(uri);
  return it == aperti_.end() ? nullptr : it->second.get();
}

documento& documenti::apri(std::string uri, std::string testo, int versione, genere_testo genere) {
  auto d = std::make_unique<documento>(uri, std::move(testo), versione, genere);
  documento& r = *d;
  // Opening a URI that is already open replaces its document, and the old one is destroyed.
  aperti_[std::move(uri)] = std::move(d);
  return r;
}

void documenti::chiudi(const std::string& uri) {
  aperti_.erase(uri);
}

const documento* documenti::di_percorso(const std::string& percorso) const {
  // Linear search with an exact string match, so the same file spelled another way is not found.
  for (const auto& [uri, d] : aperti_) {
    if (d->percorso() == percorso) return d.get();
  }
  return nullptr;
}

std::optional<std::string> documenti::byte_di(const std::string& percorso) const {
  if (const documento* d = di_percorso(percorso)) return d->byte();
  if (!esiste(percorso)) return std::nullopt;
  std::string errore;
  // The read's error text is not passed on.
  return leggi_file(percorso_utf8(percorso), errore);
}

std::optional<coppia_testi> documenti::coppia_di(const documento& d) const {
  const nome_testo& n = d.nome();
  if (n.genere == genere_testo::sconosciuto || d.percorso().empty()) return std::nullopt;
  coppia_testi c;
  if (n.genere == genere_testo::linea) {
    c.linea = d.percorso();
    c.nome = n.base;
    const std::string prima = n.base + "_";
    // The file must be "<base>_", then a non-empty train, then "-.txt".
    const auto del_nome = [&](const std::string& file) {
      return file.size() > prima.size() + coda_servizio.size() && file.starts_with(prima) &&
             finisce_con(file, coda_servizio);
    };
    std::vector<std::string> trovati;
    for (const auto& [uri, o] : aperti_) {
      if (o->nome().cartella != n.cartella) continue;
      const std::string file = testo_percorso(percorso_utf8(o->percorso()).filename());
      if (del_nome(file)) trovati.push_back(file);
    }
    // The disk is searched only when no open service text matches.
    if (trovati.empty()) {
      std::error_code ec;
      for (std::filesystem::directory_iterator it(percorso_utf8(n.cartella), ec), fine;
           !ec && it != fine; it.increment(ec)) {
        const std::string file = testo_percorso(it->path().filename());
        if (del_nome(file)) trovati.push_back(file);
      }
    }
    // Sorted by file name, so the first in byte order is chosen; "X_10-.txt" comes before
    // "X_9-.txt".
    std::sort(trovati.begin(), trovati.end());
    if (trovati.empty()) {
      c.treno = "";
      c.servizio_trovato = false;
      // With none found, the service path is "<base>_-.txt", with an empty train and marked not
      // found.
      c.servizio = unisci(n.cartella, prima + coda_servizio.data());
      return c;
    }
    const std::string& file = trovati.front();
    c.treno = file.substr(prima.size(), file.size() - prima.size() - coda_servizio.size());
    c.servizio = unisci(n.cartella, file);
    return c;
  }
  c.servizio = d.percorso();
  std::optional<size_t> scelto;
  // Tries each '_' from the right, skipping one at the very start or end; the first prefix that
  // names a line text, open or on disk, wins. Example: "A_B_7" tries "A_B_linea.txt", then
  // "A_linea.txt".
  for (size_t k = n.base.size(); k-- > 1;) {
    if (n.base[k] != '_' || k + 1 >= n.base.size()) continue;
    // The rightmost usable '_' is kept as the split when no line text exists.
    if (!scelto) scelto = k;
    const std::string linea = unisci(n.cartella, n.base.substr(0, k) + std::string(coda_linea));
    if (di_percorso(linea) != nullptr || esiste(linea)) {
      scelto = k;
      c.linea = linea;
      break;
    }
  }
  // A name with no usable '_' gives no pair.
  if (!scelto) return std::nullopt;
  c.nome = n.base.substr(0, *scelto);
  c.treno = n.base.substr(*scelto + 1);
  // The pair is still given, with the guessed line path and linea_trovata false.
  if (c.linea.empty()) {
    c.linea = unisci(n.cartella, c.nome + std::string(coda_linea));
    c.linea_trovata = false;
  }
  return c;
}
