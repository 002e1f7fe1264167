#include "decompiler/scrittura_righe.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "compiler/descrizione_testi.h"

namespace {

constexpr std::string_view a_capo = "\r\n";

// Every text opens with it, before "[generale]", where the readers pass over
// everything.
constexpr std::string_view intestazione =
    "- recovered from compiled files by scenario decompile: one line per element, in route "
    "order";

// The last field of a text is never read: the carried line text ends with a
// line of blanks after "[fine]".
constexpr std::string_view riga_finale_linea = "                ";

// Column widths of the wide layout, the comma before each value included.
constexpr int colonna_metri = 10;
constexpr int colonna_valore = 6;
constexpr std::string_view dopo_virgola_generale = "    ";
constexpr std::string_view sezione_generale = "[generale]";

// The rows of each text in the order the writer writes their lines: the
// general values as the carried texts have them, then each section's.
constexpr const descrizione_riga* ordine_linea[] = {
    riga_di(righe_generale, "route length"),
    riga_di(righe_generale, "first kilometric-progressive change"),
    riga_di(righe_generale, "second kilometric-progressive change"),
    riga_di(righe_generale, "third kilometric-progressive change"),
    riga_di(righe_generale, "first background selector"),
    riga_di(righe_generale, "second background selector"),
    riga_di(righe_generale, "third background selector"),
    riga_di(righe_generale, "signal repetition"),
    riga_di(righe_caratteristiche, "gradient change"),
    riga_di(righe_caratteristiche, "curve"),
    riga_di(righe_caratteristiche, "maximum-speed indicator boards"),
    riga_di(righe_caratteristiche, "scenery stretch"),
    riga_di(righe_caratteristiche, "name board"),
};
constexpr const descrizione_riga* ordine_treno[] = {
    riga_di(righe_servizio, "number of cars"), riga_di(righe_servizio, "braked mass"),
    riga_di(righe_servizio, "sand"),           riga_di(righe_servizio, "clock"),
    riga_di(righe_servizio, "adhesion"),       riga_di(righe_servizio, "slow-down"),
    riga_di(righe_servizio, "speed limit"),    riga_di(righe_servizio, "station"),
    riga_di(righe_servizio, "signal"),         riga_di(righe_servizio, "code point"),
};
// The rows whose section opens with a line naming their fields.
constexpr const descrizione_riga* etichettate[] = {riga_di(righe_servizio, "station"),
                                                   riga_di(righe_servizio, "signal")};

// Whether `ordine` names every row of text d once, and every row's section
// is one the writer writes.
constexpr bool ogni_riga_una_volta(std::span<const descrizione_riga* const> ordine,
                                   const descrizione_testo& d) {
  size_t righe = 0;
  for (const descrizione_sezione& s : d.sezioni) {
    for (const descrizione_riga& r : s.righe) {
      ++righe;
      int volte = 0;
      // By name: some builds cannot compare two rows' addresses while
      // compiling.
      for (const descrizione_riga* o : ordine) volte += o->nome == r.nome;
      if (volte != 1) return false;
      bool scritta = false;
      for (std::string_view i : d.intestazioni) scritta = scritta || i == r.intestazione;
      if (!scritta) return false;
    }
  }
  return righe == ordine.size();
}
static_assert(ogni_riga_una_volta(ordine_linea, descrizione_linea), "every line row written");
static_assert(ogni_riga_una_volta(ordine_treno, descrizione_treno), "every service row written");

std::string allinea(std::string_view testo, int larghezza) {
  std::string r;
  if (static_cast<int>(testo.size()) < larghezza) {
    r.assign(static_cast<size_t>(larghezza) - testo.size(), ' ');
  }
  r += testo;
  return r;
}

int colonna(const descrizione_campo& c) {
  return c.unita == "m" ? colonna_metri : colonna_valore;
}

void scrivi(std::string& t, const riga_ricostruita& r) {
  const descrizione_riga& d = *r.riga;
  std::vector<std::string> valori;
  size_t n = 0;
  for (const descrizione_campo& c : d.campi) {
    if (c.letto == larghezza::testo) {
      valori.push_back(r.testo);
      continue;
    }
    if (n >= r.numeri.size()) throw std::logic_error("too few values for " + std::string(d.nome));
    valori.push_back(std::to_string(r.numeri[n++]));
  }
  if (n != r.numeri.size()) throw std::logic_error("too many values for " + std::string(d.nome));
  t += riga_scritta(d, r.parola.empty() ? d.scritta : std::string_view(r.parola), valori);
  t += a_capo;
}

// "-", then each field's name right-aligned over its column: no comma, so the
// readers pass over it whole as one comment field.
void etichette(std::string& t, const descrizione_riga& d) {
  std::string r = "-";
  r.append(d.scritta.size() - 1, ' ');
  for (const descrizione_campo& c : d.campi) {
    r += c.letto == larghezza::testo
             ? " " + std::string(dopo_virgola_generale) + std::string(c.nome)
             : " " + allinea(c.nome, colonna(c) - 1);
  }
  t += r;
  t += a_capo;
}

// The description's section names in order, each followed by the lines of
// its rows in the writer's order; a row of `etichettate` gets its label line
// before its first line.
std::string componi(const descrizione_testo& d, std::span<const descrizione_riga* const> ordine,
                    const std::vector<riga_ricostruita>& righe, std::string_view in_fondo = {}) {
  // The sections in the writer's order, `in_fondo` moved to just before the
  // closing one.
  std::vector<std::string_view> sezioni;
  for (std::string_view s : d.intestazioni) {
    if (s != in_fondo) sezioni.push_back(s);
  }
  if (!in_fondo.empty()) sezioni.insert(sezioni.end() - 1, in_fondo);
  std::string t;
  t += intestazione;
  t += a_capo;
  for (std::string_view sezione : sezioni) {
    t += sezione;
    t += a_capo;
    for (const descrizione_riga* e : etichettate) {
      if (e->intestazione == sezione && std::find(ordine.begin(), ordine.end(), e) != ordine.end())
        etichette(t, *e);
    }
    for (const descrizione_riga* o : ordine) {
      if (o->intestazione != sezione) continue;
      for (const riga_ricostruita& r : righe) {
        if (r.riga == o) scrivi(t, r);
      }
    }
  }
  return t;
}

}  // namespace

std::string riga_scritta(const descrizione_riga& d, std::string_view parola,
                         std::span<const std::string> valori) {
  const bool generale = d.intestazione == sezione_generale;
  std::string t(parola);
  for (size_t i = 0; i < d.campi.size() && i < valori.size(); ++i) {
    const descrizione_campo& c = d.campi[i];
    t += ",";
    t += c.letto == larghezza::testo || generale ? std::string(dopo_virgola_generale) + valori[i]
                                                 : allinea(valori[i], colonna(c) - 1);
  }
  return t;
}

std::string testo_linea_ricostruito(const std::vector<riga_ricostruita>& righe) {
  std::string t = componi(descrizione_linea, ordine_linea, righe);
  t += riga_finale_linea;
  t += a_capo;
  return t;
}

std::string testo_treno_ricostruito(const std::vector<riga_ricostruita>& righe,
                                    bool stazioni_in_fondo) {
  return componi(
      descrizione_treno, ordine_treno, righe,
      stazioni_in_fondo ? riga_di(righe_servizio, "station")->intestazione : std::string_view{});
}
