#include "compiler/descrizione_testi.h"

#include "compiler/parole_chiave.h"

bool corrisponde(const descrizione_riga& riga, std::string_view token, bool con_piano) {
  if (riga.quando == condizione::solo_con_piano && !con_piano) return false;
  for (const parola_chiave& p : riga.parole) {
    const bool trovata = p.regola == maiuscole::ignorate ? contiene_senza_maiuscole(token, p.parola)
                                                         : contiene(token, p.parola);
    if (!trovata) return false;
  }
  return true;
}

bool chiude_sezione(std::string_view token, char segno_commento) {
  const size_t i = token.find_first_not_of(' ');
  const bool commento = i != std::string_view::npos && token[i] == segno_commento;
  return !commento && contiene(token, "[") && contiene(token, "]");
}

const descrizione_tipo_stazione& tipo_stazione(uint8_t tipo) {
  for (const descrizione_tipo_stazione& t : tipi_stazione) {
    if (tipo >= t.primo && tipo <= t.ultimo) return t;
  }
  return tipi_stazione[std::size(tipi_stazione) - 1];  // the kinds cover 0 to 255
}
