/*
 * Reads and writes the server's framed messages on a stream. leggi_messaggio takes header lines
 * one at a time through leggi_riga until the empty line that closes the block. The last
 * Content-Length line seen decides the length; its name is compared without case and blanks are
 * trimmed. Exactly that many body bytes are then read, and the outcome tells a message apart from
 * the end of the stream, a cut-off message and a refused header block. scrivi_messaggio writes
 * header and body and flushes, so each message leaves at once.
 */
#include "lsp/cornice.h"

#include <cctype>
#include <charconv>

namespace {

// One header line without its CR LF; false at the end of the stream or past
// the limit (`troppo` then says which).
bool leggi_riga(std::istream& in, std::string& riga, bool& troppo) {
  riga.clear();
  troppo = false;
  for (;;) {
    const int c = in.get();
    // End of stream in mid-line returns false with the partial line left in `riga`;
    // leggi_messaggio uses that to tell troncato from fine.
    if (c == std::char_traits<char>::eof()) return false;
    if (c == '\n') {
      // A bare LF also ends a line; a CR is dropped only just before it.
      if (!riga.empty() && riga.back() == '\r') riga.pop_back();
      return true;
    }
    // Checked before appending, so a line of exactly limite_intestazione bytes is taken and one
    // byte more is refused.
    if (riga.size() >= limite_intestazione) {
      troppo = true;
      return false;
    }
    riga += static_cast<char>(c);
  }
}

bool uguali_senza_maiuscole(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string_view senza_spazi(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

messaggio_letto leggi_messaggio(std::istream& in, size_t limite) {
  messaggio_letto m;
  std::string riga;
  bool troppo = false;
  bool lunghezza_data = false;
  bool iniziato = false;
  for (;;) {
    if (!leggi_riga(in, riga, troppo)) {
      m.esito = troppo
                    ? esito_cornice::troppo_lungo
                    : (iniziato || !riga.empty() ? esito_cornice::troncato : esito_cornice::fine);
      return m;
    }
    if (riga.empty()) {
      // Blank lines between messages are passed over.
      if (!iniziato) continue;
      break;
    }
    iniziato = true;
    const size_t due_punti = riga.find(':');
    if (due_punti == std::string::npos) continue;
    if (!uguali_senza_maiuscole(senza_spazi(std::string_view(riga).substr(0, due_punti)),
                                "Content-Length")) {
      continue;
    }
    const std::string_view valore = senza_spazi(std::string_view(riga).substr(due_punti + 1));
    size_t n = 0;
    const auto [fine, errore] = std::from_chars(valore.data(), valore.data() + valore.size(), n);
    // A number too large for size_t counts as too long, with `lunghezza` set to the largest
    // size_t, not as a missing length.
    if (errore == std::errc::result_out_of_range) {
      m.lunghezza = static_cast<size_t>(-1);
      m.esito = esito_cornice::troppo_lungo;
      return m;
    }
    // The value must be digits only: "12x" or an empty value leaves no usable length.
    lunghezza_data = errore == std::errc() && fine == valore.data() + valore.size();
    m.lunghezza = n;
  }
  if (!lunghezza_data) {
    m.esito = esito_cornice::senza_lunghezza;
    return m;
  }
  // Checked before the resize, so a huge announced length never allocates.
  if (m.lunghezza > limite) {
    m.esito = esito_cornice::troppo_lungo;
    return m;
  }
  m.corpo.resize(m.lunghezza);
  in.read(m.corpo.data(), static_cast<std::streamsize>(m.lunghezza));
  // A short read means the stream ended inside the body.
  if (static_cast<size_t>(in.gcount()) != m.lunghezza) {
    m.corpo.clear();
    m.esito = esito_cornice::troncato;
    return m;
  }
  m.esito = esito_cornice::messaggio;
  return m;
}

bool scrivi_messaggio(std::ostream& out, std::string_view corpo) {
  out << "Content-Length: " << corpo.size() << "\r\n\r\n";
  out.write(corpo.data(), static_cast<std::streamsize>(corpo.size()));
  out.flush();
  return static_cast<bool>(out);
}
