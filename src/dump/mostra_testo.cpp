#include "dump/mostra_testo.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "compiler/descrizione_testi.h"
#include "dump/riassunto_celle.h"
#include "model/campi.h"
#include "sources/testo_utf8.h"

namespace {

std::string ora(int32_t secondi) {
  char s[32];
  std::snprintf(s, sizeof s, "%02d:%02d:%02d", secondi / 3600, secondi / 60 % 60, secondi % 60);
  return s;
}

std::string numero(double v) {
  char s[64];
  std::snprintf(s, sizeof s, "%.3f", v);
  return s;
}

// The text of a String field of the record.
template <class R>
const std::string& testo_campo(const R& r, const membro<R>& m) {
  return r.*std::get<std::string R::*>(m);
}

// The value of the station line that alone fills the record's field, as the
// keyword description gives it; nullptr when none does (the area, the time).
const descrizione_campo* valore_di_stazione(const membro<voce>& campo) {
  const descrizione_campo* r = nullptr;
  for (const descrizione_campo& d : campi_stazione) {
    if (d.va.in != luogo::voce || !(d.va.campo_voce == campo)) continue;
    if (r != nullptr) return nullptr;
    r = &d;
  }
  return r;
}

// "station line value tab, kept as read; 0 when ...": where a station's field
// comes from and what the compiler does with it, from the keyword description.
std::string nota_di_stazione(const descrizione_campo& d) {
  std::string r = "station line value " + std::string(d.nome);
  if (!d.unita.empty()) r += " in " + std::string(d.unita);
  r += ", kept " + std::string(d.conserva);
  if (!d.significato.empty()) r += "; " + std::string(d.significato);
  return r;
}

// Every field gets what it holds as a note: a time as a clock, a station's
// fields what the station line's keyword description says of them, the
// others what the field list says of them in that kind of record.
void voce_in_testo(std::string& r, int k, const voce& v) {
  const genere_voce g = genere_di(k, v);
  r += "record " + std::to_string(k) + " (" + nome_genere(g) + ")\n";
  for (const campo_voce& c : campi_voce) {
    r += "  ";
    r += c.nome;
    if (scalare_di(c.campo) == scalare::String) {
      r += " \"" + testo_visibile(testo_campo(v, c.campo)) + "\"\n";
      continue;
    }
    const int64_t x = numero_di(v, c.campo);
    r += " " + std::to_string(x);
    const significato& s = significato_in(c, g);
    const descrizione_campo* d = g == genere_voce::stazione ? valore_di_stazione(c.campo) : nullptr;
    if (s.ora) {
      r += " (" + ora(static_cast<int32_t>(x)) + ")";
    } else if (d != nullptr) {
      r += " (" + nota_di_stazione(*d) + ")";
    } else if (s.testo != nullptr) {
      r += " (" + std::string(s.testo) + ")";
    }
    r += "\n";
  }
}

std::string valore_piano(const tracciato_piano& t, int32_t metro, int coordinata) {
  switch (t.etichetta_di(metro, coordinata)) {
    case etichetta::vuoto:
      return "empty";
    case etichetta::intero:
      return std::to_string(static_cast<int>(t.valore(metro, coordinata))) + " (Integer)";
    case etichetta::doppio:
      return numero(t.valore(metro, coordinata));
  }
  return "";
}

// "velocita 6 (30 km/h)": a field of the cell, with how a person reads it.
std::string campo_in_testo(const campo_cella& f, const cella& c) {
  const int64_t x = numero_di(c, f.campo);
  std::string r = std::string(f.nome) + " " + std::to_string(x);
  if (f.reale.forma != nullptr) {
    char s[64];
    std::snprintf(s, sizeof s, f.reale.forma, valore_reale(f, static_cast<int>(x)));
    r += " (" + std::string(s) + ")";
  }
  return r;
}

}  // namespace

std::string testo_tabella(const tabella_voci& tabella) {
  std::string r = "table: " + std::to_string(numero_voci) + " records\n";
  const auto vuota = [&](int k) { return genere_di(k, tabella[k]) == genere_voce::vuota; };
  int k = 0;
  while (k < numero_voci) {
    if (vuota(k)) {
      int fine = k;
      while (fine + 1 < numero_voci && vuota(fine + 1)) ++fine;
      r += fine == k ? "record " + std::to_string(k) + ": empty\n"
                     : "records " + std::to_string(k) + " to " + std::to_string(fine) + ": empty\n";
      k = fine + 1;
      continue;
    }
    if (voce_vuota(tabella[k])) {
      r += "record " + std::to_string(k) + " (" + ruolo_voce(k, tabella[k]) + "): empty\n";
    } else {
      voce_in_testo(r, k, tabella[k]);
    }
    ++k;
  }
  return r;
}

std::string testo_celle(const std::vector<cella>& celle) {
  const int32_t n = static_cast<int32_t>(celle.size());
  std::string r = "cells: " + std::to_string(n) + " (0 to " + std::to_string(n - 1) + "), " +
                  std::to_string(metri_cella) + " m each\n";
  r += "\ncells where something stands:\n";
  const campo_cella& tipo = campo_di(&cella::tipo);
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = celle[static_cast<size_t>(i)];
    if (!cella_piena(c)) continue;
    r += "cell " + std::to_string(i) + " at " + std::to_string(metri_cella * i) +
         " m: " + nome_tipo_cella(c.tipo) + " (" + campo_in_testo(tipo, c) + ")";
    for (const campo_cella& f : campi_cella) {
      if (!f.gradino && &f != &tipo) r += ", " + campo_in_testo(f, c);
    }
    const std::vector<valore_testo> valori = valori_in_ordine_di_riga(c);
    for (size_t k = 0; k < valori.size(); ++k) {
      r += (k == 0 ? "; text values: " : ", ") + std::string(valori[k].nome) + " " +
           std::to_string(valori[k].valore);
    }
    r += "\n";
  }
  r += "\nstretches of equal step values:\n";
  // The step fields as the dump has always listed them: the scenery, first
  // in the file, last on the line.
  std::vector<const campo_cella*> gradini;
  for (const campo_cella& f : campi_cella) {
    if (f.gradino) gradini.push_back(&f);
  }
  std::rotate(gradini.begin(), gradini.begin() + 1, gradini.end());
  for (const tratto_uguale& t : tratti_uguali(celle)) {
    r += "cells " + std::to_string(t.prima) + " to " + std::to_string(t.ultima) + " (" +
         std::to_string(metri_cella * t.prima) + " to " +
         std::to_string(metri_cella * (t.ultima + 1) - 1) + " m)";
    for (size_t k = 0; k < gradini.size(); ++k) {
      r += (k == 0 ? ": " : ", ") + campo_in_testo(*gradini[k], t.gradini);
    }
    r += "\n";
  }
  return r;
}

std::string testo_tracciato(const tracciato_piano& t) {
  std::string r =
      "plan: metres 0 to " + std::to_string(t.ultimo_metro()) + ", two coordinates each\n";
  r += "metre: coordinate 0, coordinate 1 (every " + std::to_string(passo_campioni) + " m)\n";
  for (int32_t m = 0; m <= t.ultimo_metro(); m += passo_campioni) {
    r += std::to_string(m) + ": " + valore_piano(t, m, 0) + ", " + valore_piano(t, m, 1) + "\n";
  }
  return r;
}
