/*
 * Decodes the three binary files back into the model's parts, refusing any file that does not fit
 * its layout. Each reader walks a cursore and reports the first problem as a readable reason, and
 * only then runs the content checks. controlla_tabella and controlla_celle give the first record
 * or cell out of format, and piano_fuori_percorso compares a plan's last metre with the route
 * length.
 */
#include "output/lettura_binari.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "model/campi.h"
#include "output/codifica.h"

namespace {

std::string byte_in_parole(size_t n) {
  return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

std::string troncato(const std::string& cosa, size_t posizione, size_t dimensione) {
  return "truncated: " + cosa + " at byte " + std::to_string(posizione) +
         " runs past the end of the file (" + byte_in_parole(dimensione) + ")";
}

bool leggi_voce(cursore& c, voce& v) {
  for (const campo_voce& f : campi_voce) {
    // A record short of any field fails whole, and the caller names the byte where it began.
    if (!c.leggi_campo(v, f.campo)) return false;
  }
  return true;
}

struct elemento {
  etichetta e;
  double v;
};

// The first two metres of each coordinate are the Integers (0, 0) and (0, 1):
// they also show that the file was split between the coordinates where it
// should be.
bool inizio_piano_valido(const std::vector<elemento>& el, size_t metri, int coordinata) {
  const size_t base = static_cast<size_t>(coordinata) * metri;
  const double secondo = coordinata == 0 ? 0.0 : 1.0;
  // Element base is metre 0 of the coordinate and base + 1 is metre 1; a file split in the wrong
  // place shows other values there.
  return el[base].e == etichetta::intero && el[base].v == 0.0 &&
         el[base + 1].e == etichetta::intero && el[base + 1].v == secondo;
}

std::string numero_non_finito(double v) {
  if (std::isnan(v)) return "not a number";
  // Any non-finite value that is not NaN is an infinity, and its sign tells which.
  return v > 0 ? "infinite" : "minus infinite";
}

}  // namespace

lettura<tracciato_piano> leggi_tracciato(std::string_view byte) {
  using risultato = lettura<tracciato_piano>;
  constexpr size_t massimo_elementi = 2 * (static_cast<size_t>(ultimo_metro_massimo) + 1);
  cursore c(byte);
  std::vector<elemento> el;
  while (!c.finito()) {
    // Checked before each element, so a file that is too long stops reading at the limit instead
    // of filling memory.
    if (el.size() == massimo_elementi) {
      return risultato::fallita("oversized: more than " + std::to_string(massimo_elementi) +
                                " elements, the most a plan of metres 0 to " +
                                std::to_string(ultimo_metro_massimo) + " holds");
    }
    const size_t inizio = c.posizione();
    int16_t tag;
    // A tag or value cut short is reported at the start of its element.
    if (!c.leggi_integer(tag)) return risultato::fallita(troncato("a tag", inizio, byte.size()));
    elemento x{etichetta::vuoto, 0.0};
    if (tag == static_cast<int16_t>(etichetta::intero)) {
      int16_t v;
      if (!c.leggi_integer(v)) {
        return risultato::fallita(troncato("an Integer element", inizio, byte.size()));
      }
      // Integers are kept as doubles until the plan is built, where they are cast back to int16_t.
      x = {etichetta::intero, static_cast<double>(v)};
    } else if (tag == static_cast<int16_t>(etichetta::doppio)) {
      double v;
      if (!c.leggi_double(v)) {
        return risultato::fallita(troncato("a double element", inizio, byte.size()));
      }
      x = {etichetta::doppio, v};
    } else if (tag != static_cast<int16_t>(etichetta::vuoto)) {
      return risultato::fallita("unknown tag " + std::to_string(tag) + " at byte " +
                                std::to_string(inizio) + " (a plan holds tags 0, 2 and 5 only)");
    }
    el.push_back(x);
  }
  // Coordinate 0 fills the first half of the elements and coordinate 1 the second.
  if (el.size() % 2 != 0) {
    return risultato::fallita(std::to_string(el.size()) +
                              " elements: a plan holds one per metre for each of its two "
                              "coordinates, an even number");
  }
  const size_t metri = el.size() / 2;
  // metri counts metres from 0, so the last metre is metri - 1; fewer than ultimo_metro_minimo + 1
  // metres are refused.
  if (metri < static_cast<size_t>(ultimo_metro_minimo) + 1) {
    return risultato::fallita("metres 0 to " + std::to_string(static_cast<int64_t>(metri) - 1) +
                              ": a plan covers metres 0 to " + std::to_string(ultimo_metro_minimo) +
                              " at least");
  }
  for (int coordinata = 0; coordinata < 2; ++coordinata) {
    if (!inizio_piano_valido(el, metri, coordinata)) {
      return risultato::fallita(
          "coordinate " + std::to_string(coordinata) + " does not begin with the Integers 0 and " +
          (coordinata == 0 ? "0" : "1") + " at metres 0 and 1: the file is not one plan");
    }
  }
  for (size_t k = 0; k < el.size(); ++k) {
    if (el[k].e == etichetta::doppio && !std::isfinite(el[k].v)) {
      // Element k is metre k % metri of coordinate k / metri: with 1000 metres, element 1003 is
      // metre 3 of coordinate 1.
      return risultato::fallita("metre " + std::to_string(k % metri) + " of coordinate " +
                                std::to_string(k / metri) + " is " + numero_non_finito(el[k].v) +
                                ": a plan holds finite numbers only");
    }
  }
  tracciato_piano t;
  // The plan is created up to its last metre before any element is put.
  t.crea(static_cast<int32_t>(metri - 1));
  for (int coordinata = 0; coordinata < 2; ++coordinata) {
    for (size_t metro = 0; metro < metri; ++metro) {
      const elemento& x = el[static_cast<size_t>(coordinata) * metri + metro];
      const int32_t m = static_cast<int32_t>(metro);
      // Empty elements put nothing.
      if (x.e == etichetta::intero) t.metti_intero(m, coordinata, static_cast<int16_t>(x.v));
      if (x.e == etichetta::doppio) t.metti_doppio(m, coordinata, x.v);
    }
  }
  return risultato::riuscita(std::move(t));
}

lettura<tabella_voci> leggi_tabella(std::string_view byte) {
  using risultato = lettura<tabella_voci>;
  cursore c(byte);
  tabella_voci tabella;
  // Exactly numero_voci records are read, and a short file fails at the record it ends in.
  for (int k = 0; k < numero_voci; ++k) {
    const size_t inizio = c.posizione();
    if (!leggi_voce(c, tabella[k])) {
      return risultato::fallita(troncato("record " + std::to_string(k), inizio, byte.size()));
    }
  }
  // Bytes after the last record refuse the file as well.
  if (!c.finito()) {
    return risultato::fallita("oversized: " + byte_in_parole(c.restano()) + " after record " +
                              std::to_string(numero_voci - 1) + ", the last, which ends at byte " +
                              std::to_string(c.posizione()));
  }
  if (auto errore = controlla_tabella(tabella)) return risultato::fallita(std::move(*errore));
  return risultato::riuscita(std::move(tabella));
}

lettura<std::vector<cella>> leggi_celle(std::string_view byte) {
  using risultato = lettura<std::vector<cella>>;
  // A size that is not a multiple of byte_cella is refused before anything is read.
  if (byte.size() % byte_cella != 0) {
    return risultato::fallita(byte_in_parole(byte.size()) + ": not a whole number of " +
                              std::to_string(byte_cella) + "-byte cells (" +
                              std::to_string(byte.size() / byte_cella) + " cells and " +
                              byte_in_parole(byte.size() % byte_cella) + ")");
  }
  const size_t n = byte.size() / byte_cella;
  // The count must lie within celle_minime to celle_massime, both included.
  if (n < static_cast<size_t>(celle_minime) || n > static_cast<size_t>(celle_massime)) {
    return risultato::fallita(std::to_string(n) + " cells: a cell file holds " +
                              std::to_string(celle_minime) + " to " +
                              std::to_string(celle_massime) + " cells");
  }
  cursore c(byte);
  std::vector<cella> celle(n);
  // The size was checked above: every field is there.
  for (cella& x : celle) {
    for (const campo_cella& f : campi_cella) c.leggi_campo(x, f.campo);
  }
  if (auto errore = controlla_celle(celle)) return risultato::fallita(std::move(*errore));
  return risultato::riuscita(std::move(celle));
}

std::optional<std::string> controlla_tabella(const tabella_voci& tabella) {
  for (int k = 0; k < numero_voci; ++k) {
    const voce& v = tabella[static_cast<size_t>(k)];
    if (auto errore = voce_fuori_formato(k, v)) {
      // Only the first record out of format is reported, named with its role.
      return nome_voce(k) + " (" + ruolo_voce(k, v) + "): " + *errore;
    }
  }
  return std::nullopt;
}

std::optional<std::string> controlla_celle(const std::vector<cella>& celle) {
  for (size_t i = 0; i < celle.size(); ++i) {
    if (auto errore = cella_fuori_formato(i, celle[i])) {
      return nome_cella(static_cast<int64_t>(i)) + ": " + *errore;
    }
  }
  return std::nullopt;
}

std::optional<std::string> piano_fuori_percorso(const tabella_voci& tabella, int32_t ultimo_metro) {
  const int64_t lunghezza = tabella[voce_percorso].fine;
  const int64_t ultimo = lunghezza + metri_oltre_percorso;
  // The plan's last metre must equal the route length plus metri_oltre_percorso exactly; a longer
  // plan is refused just like a shorter one.
  if (ultimo_metro == ultimo) return std::nullopt;
  return "metres 0 to " + std::to_string(ultimo_metro) + ", but the route length of " +
         std::to_string(lunghezza) + " m (record 84) gives metres 0 to " + std::to_string(ultimo);
}
