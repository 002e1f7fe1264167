/*
 * Wraps one line in the smallest pair of texts the compiler reads and runs the real reader on
 * them. riga_griglia finds the row that sizes the grid, and compila_riga adds that row unless the
 * line already is one. The model comes back as memorizza_dati left it, with no completion pass or
 * stamp.
 */
#include "check/sonda.h"

#include <string>

#include "compiler/fonte_testi.h"
#include "compiler/memorizza_dati.h"

const descrizione_riga& riga_griglia() {
  for (const descrizione_sezione& s : descrizione_linea.sezioni) {
    for (const descrizione_riga& r : s.righe) {
      if (r.posa.regola == regola_cella::griglia) return r;
    }
  }
  // Used when no row has the griglia rule: the first row of the first section.
  return descrizione_linea.sezioni[0].righe[0];
}

modello compila_riga(const descrizione_testo& d, size_t sezione, std::string_view riga,
                     int32_t lunghezza, bool con_piano) {
  const std::string a_capo = "\r\n";
  // The two texts are told apart by address; only descrizione_linea itself counts as the line
  // text.
  const bool in_linea = &d == &descrizione_linea;
  // Only the field before the first comma is matched, so the line's own values never take part in
  // the test.
  const bool da_sola =
      in_linea && corrisponde(riga_griglia(), riga.substr(0, riga.find(',')), con_piano);
  std::string linea = std::string(descrizione_linea.apertura) + a_capo;
  if (!da_sola) {
    linea += std::string(riga_griglia().scritta) + ", " + std::to_string(lunghezza) + a_capo;
  }
  // Section 0 is the general part, before the first section name; any later section goes after
  // that name.
  if (in_linea && sezione == 0) linea += std::string(riga) + a_capo;
  // The first section name after the opening closes the general part.
  linea += std::string(descrizione_linea.intestazioni[1]) + a_capo;
  if (in_linea && sezione > 0) linea += std::string(riga) + a_capo;
  // The last field of a text is never interpreted.
  linea += std::string(descrizione_linea.intestazioni.back()) + a_capo + " " + a_capo;
  std::string treno = std::string(descrizione_treno.apertura) + a_capo;
  // A line for any text other than the line text goes into the train text, right after its
  // opening.
  if (!in_linea) treno += std::string(riga) + a_capo;
  treno += std::string(descrizione_treno.intestazioni.back()) + a_capo;

  modello m;
  m.nome_scenario = "sonda";
  m.numero_treno = "1";
  m.j = con_piano ? 1 : 0;
  azzera_tabella(m);
  // Both texts are served from memory, so no file is read or deleted.
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, linea);
  fonte.metti(testo_sorgente::treno, treno);
  memorizza_dati(m, fonte);
  return m;
}
