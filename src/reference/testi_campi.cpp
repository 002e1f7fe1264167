/*
 * Turns the compiler's description of one keyword row into the English phrases the reference of
 * the texts prints, such as widths, ranges, destinations, keywords, fault codes and where a row's
 * position falls in the cell grid. Most helpers read one descrizione_campo, descrizione_riga or
 * destinazione and return a string, or "" when there is nothing to say. valori_riga reads an
 * example line into numbers the same way the row reads it. posa_valori then passes those numbers
 * to the compiler's own cell functions, so each worked example agrees with the compiled result.
 */
#include "reference/testi_campi.h"

#include <cstdio>

#include "check/sonda.h"
#include "compiler/lettore_campi.h"
#include "compiler/posa_celle.h"
#include "model/codici_errore.h"

namespace {

std::string s(std::string_view v) {
  return std::string(v);
}

// The section of `d` that holds the row.
size_t sezione_di(const descrizione_testo& d, const descrizione_riga& r) {
  // Rows are matched by address, not by content, so r must be a row held inside d itself; a copy
  // of a row, or a row from another text, falls through to section 0.
  for (size_t i = 0; i < d.sezioni.size(); ++i) {
    for (const descrizione_riga& x : d.sezioni[i].righe) {
      if (&x == &r) return i;
    }
  }
  return 0;
}

}  // namespace

// A number as a person writes it: no trailing zeros after the point.
std::string numero_scritto(double v) {
  char testo[64];
  // Four decimals are printed and then trimmed: 21.5 prints as "21.5000" and ends as "21.5"; 22
  // goes "22.0000", then "22.", then "22".
  std::snprintf(testo, sizeof testo, "%.4f", v);
  std::string r = testo;
  while (r.back() == '0') r.pop_back();
  if (r.back() == '.') r.pop_back();
  return r;
}

std::string cella_con_metri(int64_t i) {
  // The metre range is inclusive at both ends and stops one metre short of where the next cell
  // starts.
  return "cell " + std::to_string(i) + " (metres " + std::to_string(metri_cella * i) + " to " +
         std::to_string(metri_cella * (i + 1) - 1) + ")";
}

std::string in_tabella(std::string_view t) {
  std::string r;
  // Each '|' becomes a backslash followed by a bar, so the text cannot close the Markdown cell
  // early.
  for (char c : t) r += c == '|' ? std::string("\\|") : std::string(1, c);
  return r.empty() ? "" : r;
}

std::string larghezza_testo(larghezza l) {
  switch (l) {
    case larghezza::lungo:
      return "Long";
    case larghezza::intero:
      return "Integer";
    case larghezza::byte:
      return "Byte";
    case larghezza::testo:
      return "text";
  }
  return "";
}

std::string intervallo_testo(const descrizione_campo& c) {
  if (c.letto == larghezza::testo) return "";
  const intervallo a = c.ammesso;
  std::string r;
  // The full Long range reads "any" and an open top reads "N or more", so minimo 0 gives "0 or
  // more". Anything else reads "minimo to massimo".
  if (a.minimo == tutto_long.minimo && a.massimo == tutto_long.massimo) {
    r = "any";
  } else if (a.massimo == tutto_long.massimo) {
    r = std::to_string(a.minimo) + " or more";
  } else {
    r = std::to_string(a.minimo) + " to " + std::to_string(a.massimo);
  }
  // With minimo 0, massimo 1000000 and multiplo 50 the result is "0 to 1000000, a multiple of 50";
  // a multiplo of 1 adds nothing.
  if (c.multiplo > 1) r += ", a multiple of " + std::to_string(c.multiplo);
  return r;
}

std::string destinazione_testo(const destinazione& d) {
  switch (d.in) {
    case luogo::nessuno:
      return "";
    case luogo::voce:
      // voce_della_riga marks the record the row itself makes; any other value is printed as an
      // explicit record number.
      return (d.voce == voce_della_riga ? std::string("its record")
                                        : "record " + std::to_string(d.voce)) +
             ", `" + nome_campo(d.campo_voce) + "`";
    case luogo::cella:
      return "cell field `" + s(d.campo_cella) + "`";
  }
  return "";
}

std::string parole_testo(const descrizione_riga& r) {
  std::string t = "a field that holds ";
  bool tutte_ignorate = true, tutte_rispettate = true;
  for (size_t i = 0; i < r.parole.size(); ++i) {
    if (i > 0) t += " and ";
    t += "\"" + s(r.parole[i].parola) + "\"";
    // Letter case is called ignored only when every word ignores it; a single word with another
    // rule switches the whole phrase to the lower-case wording.
    tutte_ignorate = tutte_ignorate && r.parole[i].regola == maiuscole::ignorate;
    tutte_rispettate = tutte_rispettate && r.parole[i].regola == maiuscole::rispettate;
  }
  t += tutte_ignorate ? ", letter case ignored" : ", in lower case (letter case counts)";
  if (r.quando == condizione::solo_con_piano) t += "; taken up only when the route plan is built";
  return t;
}

std::vector<int64_t> valori_riga(const descrizione_riga& r, std::string_view riga) {
  lettore_campi l(riga);
  l.leggi_testo();
  std::vector<int64_t> v;
  for (const descrizione_campo& c : r.campi) {
    // A line with fewer fields than the row describes gives a shorter vector, which is why
    // posa_valori checks the size before it reads v[1].
    if (l.fine()) break;
    if (c.letto == larghezza::testo) {
      l.leggi_testo();
      // A text field still takes a slot, as 0, so v[k] stays aligned with r.campi[k].
      v.push_back(0);
    } else {
      v.push_back(interpreta_numero(l.leggi_campo_numerico()).valore);
    }
  }
  return v;
}

std::string posa_valori(const descrizione_testo& d, const descrizione_riga& r,
                        const std::vector<int64_t>& v, std::string_view riga,
                        std::string_view soggetto) {
  if (v.empty()) return "";
  const std::string chi(soggetto);
  const int64_t p = v[0];
  const std::string pe = std::to_string(p);
  switch (r.posa.regola) {
    case regola_cella::nessuna:
      return "";
    case regola_cella::griglia: {
      modello m;
      dimensiona(m, static_cast<int32_t>(p));
      return chi + " sizes the grid to cells 0 to nearest(" + std::to_string(m.lunghezza_estesa) +
             " / 50) = " + std::to_string(m.ultima_cella) + ".";
    }
    case regola_cella::oggetto:
      return chi + "'s position " + pe + ": nearest(" + pe + " / 50 + 1) = nearest(" +
             numero_scritto(p / 50.0 + 1) + ") = " + cella_con_metri(indice_cella(p, 1.0)) + ".";
    case regola_cella::punto:
      return chi + "'s position " + pe + ": nearest(" + pe + " / 50) = nearest(" +
             numero_scritto(p / 50.0) + ") = " + cella_con_metri(indice_cella(p, 0.0)) + ".";
    case regola_cella::gradino: {
      const int64_t n = indice_cella(p, 0.0);
      // A position in cell 0 has no earlier cells to keep an older value, so it gets the shorter
      // sentence.
      if (n <= 0) {
        return chi + "'s position " + pe + " lies in cell nearest(" + pe +
               " / 50) = 0: its value holds from cell 0 on.";
      }
      return chi + "'s position " + pe + ": the cells up to nearest(" + pe +
             " / 50) - 1 = " + std::to_string(n - 1) +
             " keep the value in force before it; its value holds from " + "cell " +
             std::to_string(n) + " on.";
    }
    case regola_cella::tratto:
      // A stretch needs two values: v[0] gives the first cell, and v[1] with offset -1 gives the
      // last.
      if (v.size() < 2) return "";
      return chi + ": cells nearest(" + pe + " / 50) = " + std::to_string(indice_cella(p, 0.0)) +
             " to nearest(" + std::to_string(v[1]) +
             " / 50 - 1) = " + std::to_string(indice_cella(v[1], -1.0)) + ".";
    case regola_cella::fine_area: {
      // Compiles the whole example line in the row's own section and reads the area bounds from
      // entry 1 of the resulting table, not from v.
      const modello m = compila_riga(d, sezione_di(d, r), riga, lunghezza_massima, false);
      const voce& st = m.tabella[1];
      std::string t = chi + "'s area runs from " + std::to_string(st.inizio) + " to " +
                      std::to_string(st.fine) + " m";
      if (tipo_stazione(st.tipo).fermata) {
        t += "; its stop cell is nearest(" + std::to_string(st.fine) +
             " / 50 - 1) = " + cella_con_metri(indice_cella(st.fine, -1.0));
      }
      return t + ".";
    }
    case regola_cella::piano:
      // v[0] is where the straight ends and v[1] is how many metres turn: 1000 and 200 give "turns
      // metres 1001 to 1200".
      if (v.size() < 2) return "";
      return chi + " runs straight to metre " + pe + " and turns metres " + std::to_string(p + 1) +
             " to " + std::to_string(p + v[1]) + ".";
  }
  return "";
}

// An empty meaning is one the formats leave to the simulator: the reference
// says so rather than leave a blank that could be read as an oversight.
std::string significato_testo(const descrizione_campo& c) {
  return c.significato.empty() ? s(lasciato_al_simulatore) : in_tabella(c.significato);
}

std::string guasti_testo(const descrizione_riga& r) {
  std::string t;
  for (size_t i = 0; i < r.guasti.size(); ++i) {
    // Codes are joined with "; " and nothing goes before the first, so a row with no faults gives
    // "".
    t +=
        (i == 0 ? "" : "; ") + std::to_string(r.guasti[i]) + ": " + significato_codice(r.guasti[i]);
  }
  return t;
}
