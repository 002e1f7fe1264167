/*
 * Checks a scenario name before it becomes part of file names, and explains input texts that are
 * missing. motivo_nome_rifiutato walks the name one UTF-8 sequence at a time. It rejects reserved
 * device names, path parts, characters no Windows file name can hold, invalid UTF-8, and letters
 * that do not survive a round trip through Windows-1252. testi_mancanti looks for the line and
 * service texts that nomi_per names. When one is missing, it lists the regular files whose names
 * fit the expected patterns, with the --name and --train options that would pick them. mancanza
 * and alternative turn each result into message text.
 */
#include "driver/controllo_nomi.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

#include "driver/console.h"
#include "driver/natura_file.h"
#include "driver/nomi_file.h"
#include "sources/testo_cp1252.h"
#include "sources/testo_utf8.h"

namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, 0 when it is
// not one (a stray or truncated byte, an overlong form, a surrogate).
size_t sequenza_utf8(std::string_view s) {
  // Bytes are read as unsigned, so comparisons with 0x80 and the masks below hold for high bytes
  // too.
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  size_t n = 0;
  char32_t valore = 0;
  // Lead byte 110xxxxx starts 2 bytes, 1110xxxx starts 3, and 11110xxx starts 4; a continuation
  // byte or 0xF8 and above at the start gives 0.
  if ((c & 0xE0) == 0xC0) {
    n = 2;
    valore = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3;
    valore = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4;
    valore = c & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the view is rejected rather than read past.
  if (s.size() < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    valore = (valore << 6) | (b(i) & 0x3F);
  }
  constexpr char32_t minimi[] = {0, 0, 0x80, 0x800, 0x10000};
  // Example: C0 80 decodes to 0, below the two-byte minimum 0x80, so it is an overlong form; ED A0
  // 80 decodes to 0xD800, a surrogate; both give 0.
  if (valore < minimi[n] || valore > 0x10FFFF || (valore >= 0xD800 && valore <= 0xDFFF)) return 0;
  return n;
}

std::string byte_esadecimale(unsigned char c) {
  char testo[8];
  std::snprintf(testo, sizeof testo, "0x%02X", c);
  return testo;
}

// The service text's name without "-.txt", split at its last "_" into the
// scenario name and the train number.
struct nome_servizio {
  std::string nome;
  std::string treno;
};

// Example: "Roma_12-.txt" gives base "Roma_12", split at the last underscore into nome "Roma" and
// treno "12"; a base with no underscore, or one starting with it, is not a service text.
std::optional<nome_servizio> dividi_servizio(const std::string& file) {
  const std::string coda = "-.txt";
  if (file.size() <= coda.size() || file.compare(file.size() - coda.size(), coda.size(), coda) != 0)
    return std::nullopt;
  const std::string base = file.substr(0, file.size() - coda.size());
  const size_t trattino = base.rfind('_');
  if (trattino == std::string::npos || trattino == 0) return std::nullopt;
  return nome_servizio{base.substr(0, trattino), base.substr(trattino + 1)};
}

// Example: "Roma_linea.txt" gives "Roma"; the bare "_linea.txt" is no longer than the suffix and
// gives nothing.
std::optional<std::string> nome_linea(const std::string& file) {
  const std::string coda = "_linea.txt";
  if (file.size() <= coda.size() || file.compare(file.size() - coda.size(), coda.size(), coda) != 0)
    return std::nullopt;
  return file.substr(0, file.size() - coda.size());
}

std::string elenco_trovati(const std::vector<std::string>& trovati) {
  std::string r;
  for (size_t i = 0; i < trovati.size(); ++i) r += (i == 0 ? "" : ", ") + trovati[i];
  return r;
}

}  // namespace

// The checks run in this order, so the first rule that fails is the one reported: empty, device
// name, "..", then per character the separators, control bytes, forbidden characters, UTF-8 form
// and the Windows-1252 fit, and last a trailing dot or space.
std::optional<std::string> motivo_nome_rifiutato(std::string_view nome) {
  if (nome.empty()) return "is empty: the files are named after it";
  // A device's name up to the first dot is the device, whatever follows.
  if (!dispositivo_riservato(nome).empty()) {
    return "is the name of a device on the simulator's platform, with any extension: no file "
           "can be named so there";
  }
  if (nome.find("..") != std::string_view::npos) {
    return "holds \"..\", which would name a directory outside DIR";
  }
  for (size_t i = 0; i < nome.size();) {
    const unsigned char c = static_cast<unsigned char>(nome[i]);
    if (c == '/' || c == '\\') {
      return std::string("holds the path separator '") + static_cast<char>(c) +
             "': the files would not lie in DIR";
    }
    if (c < 0x20 || c == 0x7F) return "holds the control character " + byte_esadecimale(c);
    if (std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos) {
      return std::string("holds '") + static_cast<char>(c) +
             "', which no file name can hold on the simulator's platform";
    }
    // Only bytes that passed the ASCII checks above reach this point; a non-ASCII lead byte must
    // start a well-formed sequence, and i then advances past the whole sequence.
    const size_t n = sequenza_utf8(nome.substr(i));
    if (n == 0) return "is not valid UTF-8 (byte " + byte_esadecimale(c) + ")";
    const std::string_view carattere = nome.substr(i, n);
    // A character passes only when the round trip through in_cp1252 and da_cp1252 gives back the
    // same bytes.
    if (da_cp1252(in_cp1252(carattere)) != carattere) {
      return "holds '" + std::string(carattere) +
             "', which Windows-1252 cannot hold: the name is stored in the files in that code page";
    }
    i += n;
  }
  // This check comes after the loop, so a bad byte earlier in the name is reported first.
  if (!nome.empty() && (nome.back() == '.' || nome.back() == ' ')) {
    return std::string("ends with '") + nome.back() +
           "', which file names cannot end with on the simulator's platform";
  }
  return std::nullopt;
}

std::string nome_in_cp1252(std::string_view nome) {
  return in_cp1252(nome);
}

std::vector<testo_mancante> testi_mancanti(const std::filesystem::path& cartella,
                                           const std::string& nome, const std::string& treno) {
  const nomi_file nomi = nomi_per(nome, treno);
  // Missing only when the system says so: a path it cannot look at (a name
  // too long, a directory it may not search) is read, and the reading says why.
  const auto manca = [](const std::filesystem::path& p) {
    std::error_code ec;
    return !std::filesystem::exists(p, ec) && !ec;
  };
  std::error_code ec;
  const bool manca_linea = manca(cartella / percorso_utf8(nomi.linea_txt));
  const bool manca_servizio = manca(cartella / percorso_utf8(nomi.treno_txt));
  // Nothing to explain when both texts are there.
  if (!manca_linea && !manca_servizio) return {};
  // When the directory itself is not there, one entry stands for both texts, with the kind of
  // thing found in its place, if any.
  if (!std::filesystem::is_directory(cartella, ec)) {
    testo_mancante t;
    t.percorso = cartella;
    t.cartella_assente = true;
    const std::filesystem::file_status s = std::filesystem::status(cartella, ec);
    if (!ec && std::filesystem::exists(s)) t.al_posto = natura_tipo(s.type());
    return {t};
  }

  std::vector<std::string> file;
  // Listing errors go into ec: a directory that cannot be listed gives no names, and the missing
  // texts are still reported, with no alternatives.
  for (const auto& e : std::filesystem::directory_iterator(cartella, ec)) {
    if (e.is_regular_file(ec)) file.push_back(testo_percorso(e.path().filename()));
  }
  // Sorted, so the suggestions come in byte order of the UTF-8 names.
  std::sort(file.begin(), file.end());

  std::vector<testo_mancante> r;
  if (manca_linea) {
    testo_mancante t;
    t.percorso = cartella / percorso_utf8(nomi.linea_txt);
    for (const std::string& f : file) {
      if (const auto n = nome_linea(f)) t.trovati.push_back(f + " (--name " + *n + ")");
    }
    r.push_back(t);
  }
  if (manca_servizio) {
    testo_mancante t;
    t.percorso = cartella / percorso_utf8(nomi.treno_txt);
    t.servizio = true;
    for (const std::string& f : file) {
      const auto s = dividi_servizio(f);
      if (!s) continue;
      std::string opzioni;
      // --name is suggested only when the file's scenario name differs from the one asked for.
      // Example: asked for "Roma", "Milano_7-.txt" gives "Milano_7-.txt (--name Milano --train
      // 7)".
      if (s->nome != nome) opzioni += "--name " + s->nome + " ";
      opzioni += "--train " + s->treno;
      t.trovati.push_back(f + " (" + opzioni + ")");
    }
    r.push_back(t);
  }
  return r;
}

std::string mancanza(const testo_mancante& t) {
  if (t.cartella_assente)
    return t.al_posto.empty() ? "no such directory" : "is " + t.al_posto + ", not a directory";
  return std::string("no ") + (t.servizio ? "service" : "line") + " text of this name";
}

// Example: trovati {"a_linea.txt (--name a)"} gives "the directory holds a_linea.txt (--name a)";
// several entries are joined with ", ".
std::string alternative(const testo_mancante& t) {
  return "the directory holds " +
         (t.trovati.empty() ? std::string("none under another name") : elenco_trovati(t.trovati));
}
