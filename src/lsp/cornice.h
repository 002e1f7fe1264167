// The framing of the language server's messages on a byte stream: each
// message is a header block ("Content-Length: N", other header lines
// allowed, each ended by CR LF, the block by an empty line) and N bytes of
// JSON. A message longer than the limit, a header line longer than its own
// limit or a header block without a length is refused rather than read, so
// that a client that sends without end cannot make the server hold it all.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

enum class esito_cornice {
  messaggio,        // `corpo` holds the message's bytes
  fine,             // the stream ended between messages
  troncato,         // the stream ended inside a message
  senza_lunghezza,  // a header block without a usable Content-Length; the
                    // next message may follow
  troppo_lungo,     // the length or a header line is past its limit: the
                    // stream cannot be followed any further
};

struct messaggio_letto {
  esito_cornice esito = esito_cornice::fine;
  std::string corpo;
  size_t lunghezza = 0;  // the Content-Length given, for troppo_lungo
};

// The largest message body taken (64 MiB: a route text of 1,000,000 m sent
// whole fits many times over), and the longest header line.
inline constexpr size_t limite_messaggio = size_t{64} << 20;
inline constexpr size_t limite_intestazione = 8192;

// Reads the next message from `in`.
messaggio_letto leggi_messaggio(std::istream& in, size_t limite = limite_messaggio);

// Writes one message, its header and its body; false when the stream
// failed (the client went away).
bool scrivi_messaggio(std::ostream& out, std::string_view corpo);
