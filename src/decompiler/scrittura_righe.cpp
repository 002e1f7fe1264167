#include "decompiler/scrittura_righe.h"

#include <cstdlib>
#include <initializer_list>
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

// A line to write: its row, the values of its number fields in the row's
// order, its text field, and its keyword when the token itself carries a
// value (a curve's class and side, the repetition's number of codes).
struct riga_da_scrivere {
  const descrizione_riga* riga;
  std::vector<int64_t> numeri;
  std::string testo;
  std::string parola;
};

const descrizione_riga& riga_chiamata(const descrizione_testo& d, std::string_view nome) {
  for (const descrizione_sezione& s : d.sezioni) {
    for (const descrizione_riga& r : s.righe) {
      if (r.nome == nome) return r;
    }
  }
  throw std::logic_error("no row named " + std::string(nome));
}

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

void scrivi(std::string& t, const riga_da_scrivere& r) {
  const descrizione_riga& d = *r.riga;
  const bool generale = d.intestazione == sezione_generale;
  t += r.parola.empty() ? std::string(d.scritta) : r.parola;
  size_t n = 0;
  for (const descrizione_campo& c : d.campi) {
    t += ",";
    if (c.letto == larghezza::testo) {
      t += dopo_virgola_generale;
      t += r.testo;
      continue;
    }
    if (n >= r.numeri.size()) throw std::logic_error("too few values for " + std::string(d.nome));
    const std::string v = std::to_string(r.numeri[n++]);
    t += generale ? std::string(dopo_virgola_generale) + v : allinea(v, colonna(c) - 1);
  }
  if (n != r.numeri.size()) throw std::logic_error("too many values for " + std::string(d.nome));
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

// The description's section names in order, each followed by its lines;
// `etichettate` rows get their label line before their first line.
std::string componi(const descrizione_testo& d, const std::vector<riga_da_scrivere>& righe,
                    std::initializer_list<const descrizione_riga*> etichettate,
                    std::string_view in_fondo = {}) {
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
      if (e->intestazione == sezione) etichette(t, *e);
    }
    for (const riga_da_scrivere& r : righe) {
      if (r.riga->intestazione == sezione) scrivi(t, r);
    }
  }
  return t;
}

}  // namespace

std::string testo_linea_ricostruito(const linea_ricostruita& l, bool con_piano) {
  const descrizione_testo& d = descrizione_linea;
  std::vector<riga_da_scrivere> righe;
  auto riga = [&](std::string_view nome, std::vector<int64_t> numeri, std::string testo = "",
                  std::string parola = "") {
    righe.push_back(
        {&riga_chiamata(d, nome), std::move(numeri), std::move(testo), std::move(parola)});
  };
  riga("route length", {l.lunghezza});
  const std::pair<const char*, const progressiva_ricostruita*> progressive[] = {
      {"first kilometric-progressive change", &l.uno},
      {"second kilometric-progressive change", &l.due},
      {"third kilometric-progressive change", &l.tre}};
  for (const auto& [nome, p] : progressive) riga(nome, {p->posizione, p->valore, p->flag});
  riga("first background selector", {l.sfondo_uno});
  riga("second background selector", {l.sfondo_due});
  riga("third background selector", {l.sfondo_tre});
  // The number of codes is the digit of the keyword.
  std::string ripetizione(riga_chiamata(d, "signal repetition").scritta);
  for (char& c : ripetizione) {
    if (c == '4' || c == '9') c = static_cast<char>('0' + l.ripetizione_codici);
  }
  riga("signal repetition", {l.ripetizione_inizio, l.ripetizione_fine}, "", ripetizione);

  for (const punto_ricostruito& p : l.pendenze) riga("gradient change", {p.posizione, p.valore});
  if (con_piano) {
    const std::string curva(riga_chiamata(d, "curve").scritta);
    for (const curva_ricostruita& c : l.curve) {
      riga("curve", {c.inizio, c.lunghezza}, "",
           curva + (c.a_sinistra ? "s" : "d") + classi_curva[c.classe - 1].cifra);
    }
  }
  for (const indicatori_ricostruiti& i : l.indicatori) {
    std::vector<int64_t> v = {i.posizione};
    v.insert(v.end(), i.valori.begin(), i.valori.end());
    riga("maximum-speed indicator boards", v);
  }
  for (const tratto_ricostruito& m : l.montagne)
    riga("scenery stretch", {m.inizio, m.fine, m.tipo});
  for (const cartello_ricostruito& c : l.cartelli) riga("name board", {c.posizione}, c.testo);

  std::string t = componi(d, righe, {});
  t += riga_finale_linea;
  t += a_capo;
  return t;
}

std::string testo_treno_ricostruito(const treno_ricostruito& tr) {
  const descrizione_testo& d = descrizione_treno;
  std::vector<riga_da_scrivere> righe;
  auto riga = [&](std::string_view nome, std::vector<int64_t> numeri, std::string testo = "") {
    righe.push_back({&riga_chiamata(d, nome), std::move(numeri), std::move(testo), ""});
  };
  riga("number of cars", {tr.vetture});
  riga("braked mass", {tr.massa_frenata});
  riga("sand", {tr.sabbia});
  riga("clock", {tr.orologio[0], tr.orologio[1], tr.orologio[2]});
  for (const punto_ricostruito& p : tr.aderenze) riga("adhesion", {p.posizione, p.valore});
  for (const rallentamento_ricostruito& r : tr.rallentamenti) {
    riga("slow-down", {r.x, r.v, r.l, r.f_tt, r.f_ta, r.d_v});
  }
  for (const punto_ricostruito& p : tr.velocita) riga("speed limit", {p.posizione, p.valore});
  for (const stazione_ricostruita& s : tr.stazioni) {
    riga("station",
         {s.posizione, s.tipo, s.lunghezza, s.tps, s.tab, s.mar, s.d2_a, s.d3_a, s.rap, s.d1_b,
          s.d2_b, s.d3_b, s.ac, s.ore, s.minuti, s.secondi},
         s.nome);
  }
  for (const segnale_ricostruito& s : tr.segnali) {
    riga("signal", {s.posizione, s.sx, s.s1, s.s2, s.s3, s.rapp, s.dx, s.d1, s.d2, s.d3, s.tempo});
  }
  for (const punto_ricostruito& p : tr.codici) riga("code point", {p.posizione, p.valore});
  const descrizione_riga& stazione = riga_chiamata(d, "station");
  return componi(d, righe, {&stazione, &riga_chiamata(d, "signal")},
                 tr.stazioni_in_fondo ? stazione.intestazione : std::string_view{});
}
