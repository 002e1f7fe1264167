#include "decompiler/scrittura_righe.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view a_capo = "\r\n";

// Every text opens with it, before "[generale]", where the readers pass over
// everything.
constexpr std::string_view intestazione =
    "- recovered from compiled files by scenario decompile: one line per element, in route "
    "order";

// Column widths of the wide layout, the comma before each value included.
constexpr int colonna_posizione = 9;
constexpr int colonna_valore = 6;
constexpr int colonna_generale = 0;  // general values: four blanks after the comma, unaligned

// A value and the width of its column.
using campo = std::pair<int64_t, int>;

std::string allinea(std::string_view testo, int larghezza) {
  std::string r;
  if (static_cast<int>(testo.size()) < larghezza) {
    r.assign(static_cast<size_t>(larghezza) - testo.size(), ' ');
  }
  r += testo;
  return r;
}

// "keyword,  value, value, text": every value after a comma, right-aligned so
// that the comma and the value fill its column; a text field follows the same
// column rule for its first character.
void riga(std::string& t, std::string_view parola, std::initializer_list<campo> campi,
          const std::string* testo = nullptr) {
  t += parola;
  for (const campo& c : campi) {
    t += "," + (c.second == colonna_generale ? "    " + std::to_string(c.first)
                                             : allinea(std::to_string(c.first), c.second - 1));
  }
  if (testo != nullptr) t += ",    " + *testo;
  t += a_capo;
}

void linea_sola(std::string& t, std::string_view testo) {
  t += testo;
  t += a_capo;
}

// The label line of a section: "-", then each field's name right-aligned over
// its column. It holds no comma, so the readers skip it whole as a comment.
void etichette(std::string& t, std::string_view parola,
               std::initializer_list<std::pair<std::string_view, int>> nomi) {
  std::string r = "-";
  r += std::string(parola.size() - 1, ' ');
  for (const auto& [nome, larghezza] : nomi) r += allinea(nome, larghezza);
  linea_sola(t, r);
}

campo pos(int64_t v) {
  return {v, colonna_posizione};
}
campo val(int64_t v) {
  return {v, colonna_valore};
}
campo gen(int64_t v) {
  return {v, colonna_generale};
}

}  // namespace

std::string testo_linea_ricostruito(const linea_ricostruita& l, bool con_piano) {
  std::string t;
  linea_sola(t, intestazione);
  linea_sola(t, "[generale]");
  riga(t, "lunghezza percorso", {gen(l.lunghezza)});
  riga(t, "progressiva chilometrica uno",
       {gen(l.uno.posizione), gen(l.uno.valore), gen(l.uno.flag)});
  riga(t, "progressiva chilometrica due",
       {gen(l.due.posizione), gen(l.due.valore), gen(l.due.flag)});
  riga(t, "progressiva chilometrica tre",
       {gen(l.tre.posizione), gen(l.tre.valore), gen(l.tre.flag)});
  riga(t, "sfondo uno", {gen(l.sfondo_uno)});
  riga(t, "sfondo due", {gen(l.sfondo_due)});
  riga(t, "sfondo tre", {gen(l.sfondo_tre)});
  riga(t,
       l.ripetizione_codici == 4 ? "ripetizione segnali 4 codici" : "ripetizione segnali 9 codici",
       {gen(l.ripetizione_inizio), gen(l.ripetizione_fine)});

  linea_sola(t, "[pendenze]");
  for (const punto_ricostruito& p : l.pendenze)
    riga(t, "pendenza", {pos(p.posizione), val(p.valore)});
  linea_sola(t, "[curve]");
  if (con_piano) {
    for (const curva_ricostruita& c : l.curve) {
      const std::string parola =
          std::string("curva") + (c.a_sinistra ? "s" : "d") + std::to_string(c.classe);
      riga(t, parola, {pos(c.inizio), pos(c.lunghezza)});
    }
  }
  linea_sola(t, "[cartelli]");
  for (const indicatori_ricostruiti& i : l.indicatori) {
    const auto& v = i.valori;
    riga(t, "indicatori_vmax",
         {pos(i.posizione), val(v[0]), val(v[1]), val(v[2]), val(v[3]), val(v[4]), val(v[5]),
          val(v[6]), val(v[7])});
  }
  linea_sola(t, "[montagne]");
  for (const tratto_ricostruito& m : l.montagne) {
    riga(t, "montagna", {pos(m.inizio), pos(m.fine), val(m.tipo)});
  }
  linea_sola(t, "[indicazioni]");
  for (const cartello_ricostruito& c : l.cartelli) {
    riga(t, "cartello indicatore", {pos(c.posizione)}, &c.testo);
  }
  linea_sola(t, "[fine]");
  // The last field of a text is never read: the carried texts end with a
  // line of blanks after "[fine]".
  linea_sola(t, "                ");
  return t;
}

std::string testo_treno_ricostruito(const treno_ricostruito& tr) {
  std::string t;
  linea_sola(t, intestazione);
  linea_sola(t, "[generale]");
  riga(t, "numero vetture", {gen(tr.vetture)});
  riga(t, "percentuale massa frenata", {gen(tr.massa_frenata)});
  riga(t, "sabbia", {gen(tr.sabbia)});
  // The clock's three numbers are separated by blanks, as the carried text
  // has them.
  t += "orologio,    " + std::to_string(tr.orologio[0]) + "    " + std::to_string(tr.orologio[1]) +
       "    " + std::to_string(tr.orologio[2]);
  t += a_capo;

  linea_sola(t, "[aderenze]");
  for (const punto_ricostruito& p : tr.aderenze)
    riga(t, "aderenza", {pos(p.posizione), val(p.valore)});
  linea_sola(t, "[rallentamenti]");
  for (const rallentamento_ricostruito& r : tr.rallentamenti) {
    riga(t, "rallentamento", {pos(r.x), val(r.v), pos(r.l), val(r.f_tt), val(r.f_ta), val(r.d_v)});
  }
  linea_sola(t, "[vel_limite]");
  for (const punto_ricostruito& p : tr.velocita)
    riga(t, "velocita", {pos(p.posizione), val(p.valore)});

  linea_sola(t, "[stazioni]");
  etichette(t, "stazione",
            {{"pos.", colonna_posizione},
             {"tipo", colonna_valore},
             {"lung.", colonna_posizione},
             {"tps", colonna_valore},
             {"tab", colonna_valore},
             {"mar", colonna_valore},
             {"d2", colonna_valore},
             {"d3", colonna_valore},
             {"rap", colonna_valore},
             {"d1", colonna_valore},
             {"d2", colonna_valore},
             {"d3", colonna_valore},
             {"ac", colonna_valore},
             {"oro", colonna_valore},
             {"orm", colonna_valore},
             {"ors", colonna_valore},
             {"   nome", 7}});
  for (const stazione_ricostruita& s : tr.stazioni) {
    riga(t, "stazione",
         {pos(s.posizione), val(s.tipo), pos(s.lunghezza), val(s.tps), val(s.tab), val(s.mar),
          val(s.d2_a), val(s.d3_a), val(s.rap), val(s.d1_b), val(s.d2_b), val(s.d3_b), val(s.ac),
          val(s.ore), val(s.minuti), val(s.secondi)},
         &s.nome);
  }

  linea_sola(t, "[segnali]");
  etichette(t, "segnale",
            {{"pos.", colonna_posizione},
             {"sx", colonna_valore},
             {"s1", colonna_valore},
             {"s2", colonna_valore},
             {"s3", colonna_valore},
             {"rapp", colonna_valore},
             {"dx", colonna_valore},
             {"d1", colonna_valore},
             {"d2", colonna_valore},
             {"d3", colonna_valore},
             {"tempo", colonna_valore}});
  for (const segnale_ricostruito& s : tr.segnali) {
    riga(t, "segnale",
         {pos(s.posizione), val(s.sx), val(s.s1), val(s.s2), val(s.s3), val(s.rapp), val(s.dx),
          val(s.d1), val(s.d2), val(s.d3), val(s.tempo)});
  }

  linea_sola(t, "[codici]");
  for (const punto_ricostruito& p : tr.codici) {
    riga(t, "abbattimento codice", {pos(p.posizione), val(p.valore)});
  }
  linea_sola(t, "[fine]");
  return t;
}
