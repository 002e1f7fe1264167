/*
 * Shared helpers: refusals thrown as rifiuto_file naming the record or cell, a check that a text
 * survives the reader, terminal quoting, and a line rebuilt from the records its fields name.
 */
#include "decompiler/ricostruzione.h"

#include <string>

#include "model/campi.h"
#include "sources/testo_utf8.h"

void rifiuta_voce(int k, const std::string& cosa) {
  throw rifiuto_file(file_scenario::tabella, nome_voce(k) + ": " + cosa);
}
void rifiuta_cella(int64_t i, const std::string& cosa) {
  throw rifiuto_file(file_scenario::celle, nome_cella(i) + ": " + cosa);
}

bool testo_leggibile(const std::string& testo) {
  // A comma or line end would cut the field short when read back.
  if (testo.find_first_of(",\r\n") != std::string::npos) return false;
  // Checked before front and back, which need a character.
  if (testo.empty()) return true;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return !blank(testo.front()) && !blank(testo.back());
}

std::string citato(const std::string& s) {
  return "\"" + testo_visibile(s) + "\"";
}

riga_ricostruita riga_come_letta(const descrizione_riga* riga, const voce& propria,
                                 const tabella_voci& tab) {
  riga_ricostruita l{riga, {}, {}, {}};
  for (const descrizione_campo& c : riga->campi) {
    // voce_della_riga names the row's own record; tab.at throws on an index past the table.
    const voce& v = c.va.voce == voce_della_riga ? propria : tab.at(static_cast<size_t>(c.va.voce));
    // Number fields append to numeri in the row's order, which scrivi consumes one by one.
    if (c.letto == larghezza::testo) {
      l.testo = rileggi_testo_come_letto(v, c);
    } else {
      l.numeri.push_back(rileggi_come_letto(v, c));
    }
  }
  return l;
}
