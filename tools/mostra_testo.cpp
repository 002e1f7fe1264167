/*
 * Renders the same three kinds of file as readable text for the dump command. testo_tabella prints
 * each record field by field, adding a note on what the field means for that record's use, and
 * folds runs of empty anonymous records into one line. testo_celle lists the cells where something
 * stands and then the stretches of equal step values, converted to km/h and gradient.
 * testo_tracciato prints both plan coordinates at every sampling step. The helpers in the unnamed
 * namespace build each line, and nota is keyed by both the record index and the field name.
 */
#include "mostra_testo.h"

#include <cstdio>
#include <string>

#include "nomi_tipi.h"
#include "riassunto_celle.h"
#include "testo_utf8.h"

namespace {

// Hours are not wrapped at 24, so 90000 s prints as "25:00:00".
std::string ora(int32_t secondi) {
  char s[32];
  std::snprintf(s, sizeof s, "%02d:%02d:%02d", secondi / 3600, secondi / 60 % 60, secondi % 60);
  return s;
}

// Always three decimals: 2.5 prints as "2.500".
std::string numero(double v) {
  char s[64];
  std::snprintf(s, sizeof s, "%.3f", v);
  return s;
}

// Notes on the fields of the general records, after the value.
std::string nota(int k, const char* campo) {
  // Copied into a std::string so that == compares text rather than pointers.
  const std::string c = campo;
  // The progressive-change records form one block of indices, with voce_progressiva_tre as the
  // lower bound and voce_progressiva_uno as the upper.
  if (k >= voce_progressiva_tre && k <= voce_progressiva_uno) {
    if (c == "inizio") return "position, m";
    if (c == "fine") return "new progressive value";
    if (c == "posizione") return "flag";
  }
  if (k == voce_percorso) {
    if (c == "inizio") return "braked mass, %";
    if (c == "fine") return "line length, m";
    if (c == "posizione") return "cars";
  }
  if (k == voce_scenario) {
    if (c == "inizio") return "first background";
    if (c == "fine") return "third background";
    if (c == "posizione") return "second background";
    if (c == "d2_a") return "marker";
    if (c == "orario") return "integrity code";
  }
  if (k == voce_treno) {
    if (c == "inizio") return "signal repetition start, m";
    if (c == "fine") return "signal repetition end, m";
    if (c == "posizione") return "repetition codes";
    if (c == "d2_a") return "sand";
    if (c == "d1_b") return "clock hours";
    if (c == "d2_b") return "clock minutes";
    if (c == "d3_b") return "clock seconds";
  }
  // An empty note means campo prints the value with no parenthesis.
  return "";
}

void campo(std::string& r, int k, const char* nome, int64_t v, const std::string& extra = "") {
  r += "  ";
  r += nome;
  r += " ";
  r += std::to_string(v);
  std::string n = nota(k, nome);
  // A non-empty extra replaces the field's note rather than adding to it.
  if (!extra.empty()) n = extra;
  if (!n.empty()) r += " (" + n + ")";
  r += "\n";
}

void voce_in_testo(std::string& r, int k, const voce& v) {
  const std::string ruolo = ruolo_voce(k, v);
  r += "record " + std::to_string(k) + " (" + ruolo + ")\n";
  campo(r, k, "tipo", v.tipo);
  campo(r, k, "inizio", v.inizio);
  campo(r, k, "fine", v.fine);
  campo(r, k, "posizione", v.posizione);
  campo(r, k, "tps", v.tps);
  // The name goes in quotes and is converted from CP1252 to UTF-8. It bypasses campo because it is
  // text, not a number.
  r += "  nome \"" + da_cp1252(v.nome) + "\"\n";
  campo(r, k, "d2_a", v.d2_a);
  campo(r, k, "d3_a", v.d3_a);
  campo(r, k, "d1_b", v.d1_b);
  campo(r, k, "d2_b", v.d2_b);
  campo(r, k, "d3_b", v.d3_b);
  campo(r, k, "rap", v.rap);
  campo(r, k, "ac", v.ac);
  campo(r, k, "mar", v.mar);
  campo(r, k, "tab", v.tab);
  // For a station the time also appears as a clock time in place of the note: 3725 gives
  // "01:02:05".
  campo(r, k, "orario", v.orario, ruolo == "station" ? ora(v.orario) : "");
}

std::string valore_piano(const tracciato_piano& t, int32_t metro, int coordinata) {
  switch (t.etichetta_di(metro, coordinata)) {
    case etichetta::vuoto:
      return "empty";
    case etichetta::intero:
      // Integer-labelled values are marked "(Integer)", which keeps them apart from doubles that
      // happen to be whole, such as "3.000".
      return std::to_string(static_cast<int>(t.valore(metro, coordinata))) + " (Integer)";
    case etichetta::doppio:
      return numero(t.valore(metro, coordinata));
  }
  return "";
}

}  // namespace

std::string testo_tabella(const tabella_voci& tabella) {
  std::string r = "table: " + std::to_string(numero_voci) + " records\n";
  int k = 0;
  while (k < numero_voci) {
    // Only records that are both empty and have the role "empty" are grouped, meaning records with
    // no fixed use. Record 0 and the fixed route, scenario, train and progressive records stay on
    // their own lines. If records 5 to 9 are empty, one line "records 5 to 9: empty" is printed.
    if (k != 0 && voce_vuota(tabella[k]) && ruolo_voce(k, tabella[k]) == std::string("empty")) {
      int fine = k;
      while (fine + 1 < numero_voci && voce_vuota(tabella[fine + 1]) &&
             ruolo_voce(fine + 1, tabella[fine + 1]) == std::string("empty")) {
        ++fine;
      }
      r += fine == k ? "record " + std::to_string(k) + ": empty\n"
                     : "records " + std::to_string(k) + " to " + std::to_string(fine) + ": empty\n";
      // Moves past the whole run, so no record in it is printed twice.
      k = fine + 1;
      continue;
    }
    // An empty record with a fixed role, or record 0, still gets a line naming that role.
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
  std::string r =
      "cells: " + std::to_string(n) + " (0 to " + std::to_string(n - 1) + "), 50 m each\n";
  r += "\ncells where something stands:\n";
  for (int32_t i = 0; i < n; ++i) {
    const cella& c = celle[static_cast<size_t>(i)];
    if (!cella_piena(c)) continue;
    r += "cell " + std::to_string(i) + " at " + std::to_string(50 * i) +
         " m: " + nome_tipo_cella(c.tipo) + " (tipo " + std::to_string(c.tipo) + "), valore_1 " +
         std::to_string(c.valore_1) + ", valore_2 " + std::to_string(c.valore_2) + ", valore_3 " +
         std::to_string(c.valore_3) + ", valore_4 " + std::to_string(c.valore_4) + ", tempo " +
         std::to_string(c.tempo) + ", marca " + std::to_string(c.marca) + "\n";
  }
  r += "\nstretches of equal step values:\n";
  for (const tratto_uguale& t : tratti_uguali(celle)) {
    // A stretch spans from the start of its first cell to the last metre of its last cell: cells 2
    // to 4 print as 100 to 249 m.
    r += "cells " + std::to_string(t.prima) + " to " + std::to_string(t.ultima) + " (" +
         std::to_string(50 * t.prima) + " to " + std::to_string(50 * t.ultima + 49) +
         " m): velocita " + std::to_string(t.velocita) + " (" +
         std::to_string(velocita_kmh(t.velocita)) + " km/h), pendenza " +
         std::to_string(t.pendenza) + " (gradient " + std::to_string(pendenza_reale(t.pendenza)) +
         "), aderenza " + std::to_string(t.aderenza) + ", ambiente " + std::to_string(t.ambiente) +
         "\n";
  }
  return r;
}

std::string testo_tracciato(const tracciato_piano& t) {
  std::string r =
      "plan: metres 0 to " + std::to_string(t.ultimo_metro()) + ", two coordinates each\n";
  r += "metre: coordinate 0, coordinate 1 (every " + std::to_string(passo_campioni) + " m)\n";
  // Uses the same sampling as json_tracciato, so text and JSON show the same metres.
  for (int32_t m = 0; m <= t.ultimo_metro(); m += passo_campioni) {
    r += std::to_string(m) + ": " + valore_piano(t, m, 0) + ", " + valore_piano(t, m, 1) + "\n";
  }
  return r;
}
