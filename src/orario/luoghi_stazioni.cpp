/*
 * Finds each station row in a service text and records the file, with the reader's line and column
 * as they stand once the row's keyword is read. Text before the opening keyword is skipped. The
 * fields of each station row are consumed so that none is taken for a keyword, and the scan
 * returns early at the end of the text.
 */
#include "orario/luoghi_stazioni.h"

#include "compiler/descrizione_testi.h"
#include "compiler/lettore_campi.h"
#include "compiler/parole_chiave.h"
#include "objects/stazione.h"

std::vector<luogo_stazione> luoghi_stazioni(std::string_view testo, const std::string& file) {
  std::vector<luogo_stazione> r;
  lettore_campi l(testo);
  const auto parola = [&]() -> std::string { return l.fine() ? std::string() : l.leggi_testo(); };
  // Everything before the opening is passed over.
  for (;;) {
    if (l.fine()) return r;
    if (contiene_senza_maiuscole(l.leggi_testo(), descrizione_treno.apertura)) break;
  }
  const regola_commenti& commenti = sezioni_treno[0].commenti;
  while (!l.fine()) {
    std::string token = l.leggi_testo();
    // A token holding the comment sign is replaced by the next word, at most commenti.salti times.
    // At the end of the text, parola yields an empty string.
    for (int n = 0; n < commenti.salti && token.find(commenti.segno) != std::string::npos; ++n) {
      token = parola();
    }
    if (!corrisponde(riga_stazione, token, true)) continue;
    r.push_back({file, l.riga(), l.colonna()});
    // The place is pushed before the fields are read, so a row cut short at the end of the text
    // still counts. Text fields are read as text and the rest as numbers, following the station
    // row's widths.
    for (const descrizione_campo& c : riga_stazione.campi) {
      if (l.fine()) return r;
      if (c.letto == larghezza::testo) {
        l.leggi_testo();
      } else {
        l.leggi_campo_numerico();
      }
    }
  }
  return r;
}
