/*
 * Answers questions put to the text descriptions: whether a keyword row matches a token, whether a
 * token closes a section, which station kind a type byte falls in, and how a field kept in a voce
 * record as read is written and read back. Both store helpers and both reread helpers first pass
 * through campo_come_letto, which refuses any field not kept in a voce as read. They then choose
 * the member by its type: a number member takes the value cast to its own width, and a text member
 * takes the string. A number sent to a text member, or the reverse, is a logic_error.
 */
#include "compiler/descrizione_testi.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "compiler/parole_chiave.h"

// A row matches only when every one of its keywords is found in the token, each compared with or
// without case as its rule says; a row kept for plans never matches when there is no plan.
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
  // The two brackets may stand anywhere in the token and in either order.
  return !commento && contiene(token, "[") && contiene(token, "]");
}

const descrizione_tipo_stazione& tipo_stazione(uint8_t tipo) {
  // The first kind whose range holds the type is returned, so where ranges overlap the earlier
  // kind wins.
  for (const descrizione_tipo_stazione& t : tipi_stazione) {
    if (tipo >= t.primo && tipo <= t.ultimo) return t;
  }
  return tipi_stazione[std::size(tipi_stazione) - 1];  // the kinds cover 0 to 255
}

namespace {

const membro<voce>& campo_come_letto(const descrizione_campo& c) {
  if (c.va.in != luogo::voce || !c.va.come_letto) {
    throw std::logic_error(std::string(c.nome) + " is not stored as it is read");
  }
  return c.va.campo_voce;
}

}  // namespace

void memorizza_come_letto(voce& r, const descrizione_campo& c, int64_t n) {
  std::visit(
      [&](auto p) {
        using tipo = std::remove_reference_t<decltype(r.*p)>;
        if constexpr (std::is_same_v<tipo, std::string>) {
          throw std::logic_error(std::string(c.nome) + " is text, not a number");
        } else {
          r.*p = static_cast<tipo>(n);
        }
      },
      campo_come_letto(c));
}

void memorizza_come_letto(voce& r, const descrizione_campo& c, std::string testo) {
  // get_if returns null when the member is a number, so a wrong kind of field is caught before
  // anything is written.
  const auto* p = std::get_if<std::string voce::*>(&campo_come_letto(c));
  if (p == nullptr) throw std::logic_error(std::string(c.nome) + " is a number, not text");
  r.** p = std::move(testo);
}

int64_t rileggi_come_letto(const voce& r, const descrizione_campo& c) {
  return numero_di(r, campo_come_letto(c));
}

std::string rileggi_testo_come_letto(const voce& r, const descrizione_campo& c) {
  const auto* p = std::get_if<std::string voce::*>(&campo_come_letto(c));
  if (p == nullptr) throw std::logic_error(std::string(c.nome) + " is a number, not text");
  return r.**p;
}
