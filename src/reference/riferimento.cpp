/*
 * Generates the Markdown reference of the line text and the service text from the keyword
 * description tables. riferimento_testi appends sections to one string in a fixed order: reading
 * rules, the cell grid, each text's sections and rows, then station kinds, station times, curve
 * classes, signal packing and fault codes. Its worked numbers come from the compiler's own
 * functions and constants (dimensiona, indice_cella, compila_riga, fault codes) rather than being
 * written by hand. The document therefore follows the code whenever the code changes.
 */
#include "reference/riferimento.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "check/sonda.h"
#include "compiler/descrizione_testi.h"
#include "compiler/lettore_campi.h"
#include "compiler/posa_celle.h"
#include "driver/nomi_file.h"
#include "model/codici_errore.h"
#include "orario/orario.h"
#include "reference/testi_campi.h"

namespace {

// Turns a string_view into a std::string so that it can be joined with "+", which has no
// std::string plus std::string_view form here.
std::string s(std::string_view v) {
  return std::string(v);
}

// Writes one keyword row: heading, recognition words, optional margin, placement and faults, the
// example, and the value table. The margin line appears only for a positive margine. The placement
// of the example appears only when posa_valori returns text. The example is indented six spaces,
// so Markdown shows it as code. A row with no values ends before the table, and its values are
// numbered from 1.
void scrivi_riga(std::string& o, const descrizione_testo& d, const descrizione_riga& r) {
  o += "#### " + s(r.nome) + ": `" + s(r.scritta) + "`\n\n";
  o += "- Recognised by " + parole_testo(r) + ".\n";
  if (!r.nel_token.empty()) o += "- The keyword field itself carries " + s(r.nel_token) + ".\n";
  if (r.margine > 0) {
    // States the acceptance bound from the row's own margin. With margine 100 and ultima_cella
    // 540, p is accepted up to 26900.
    o += "- Its position p is accepted while p + " + std::to_string(r.margine) +
         " <= 50 * ultima_cella (the last cell of the grid); beyond, fault " +
         std::to_string(errore_oltre_griglia) + " and nothing after it in the text is read.\n";
  }
  if (!r.posa.testo.empty()) o += "- Places: " + s(r.posa.testo) + ".\n";
  if (const std::string e = posa_valori(d, r, valori_riga(r, r.esempio), r.esempio, "The example");
      !e.empty())
    o += "  " + e + "\n";
  if (!r.guasti.empty()) o += "- Faults: " + guasti_testo(r) + ".\n";
  o += "- The writer puts it under `" + s(r.intestazione) + "`. Example:\n\n";
  o += "      " + s(r.esempio) + "\n\n";
  if (r.campi.empty()) return;
  o += "| # | value | read as | unit | range | meaning | the files keep | lands in |\n";
  o += "|---|---|---|---|---|---|---|---|\n";
  for (size_t i = 0; i < r.campi.size(); ++i) {
    const descrizione_campo& c = r.campi[i];
    o += "| " + std::to_string(i + 1) + " | `" + s(c.nome) + "` | " + larghezza_testo(c.letto) +
         " | " + in_tabella(c.unita) + " | " + intervallo_testo(c) + " | " + significato_testo(c) +
         " | " + in_tabella(c.conserva) + " | " + destinazione_testo(c.va) + " |\n";
  }
  o += "\n";
}

// Builds the comment-skipping paragraph from the section's rule: the comment character and how
// many comment fields in a row are passed over. The end-of-text failure sentence is added only
// when the section does not check the text's end. The closing sentence depends on whether a
// section name ends the part.
std::string commenti_testo(const descrizione_sezione& sez) {
  const regola_commenti& c = sez.commenti;
  const std::string segno = "`" + std::string(1, c.segno) + "`";
  const std::string n = std::to_string(c.salti);
  std::string t =
      "Only a field read where an entry may begin is tested for comments; the values a row "
      "reads are its values whatever they hold, so a negative value in its place (the -7 of "
      "`pendenza  , 500    , -7`) is that value, and a text value such as a station name may "
      "hold " +
      segno + ". A field read where an entry may begin that holds " + segno +
      " anywhere is a comment: it is not tested for an entry, and the field after it is read in "
      "its place. Up to " +
      n +
      " comment fields in a row are passed over so; the next one is read like any field, so it "
      "is an entry when it holds a keyword. Only the comment field itself is passed over: the "
      "further fields of a comment line are read like any field. A negative number that stands "
      "where an entry may begin (a value beyond the last one its row reads, a value of a row "
      "that was not taken up) is such a comment field: it is passed over, its sign makes it "
      "one of the " +
      n +
      " comment fields in a row, and the field after it is read in its place; it is never read "
      "as a value. A keyword field that holds " +
      segno + " is a comment too, and its row is not taken up unless " + n +
      " comment fields come right before it; passed over, it leaves its values to pass as "
      "fields.";
  if (!c.fine_controllata) {
    t += " Here the end of the text does not stop the skipping: when it reaches the text's last "
         "field, that field holds " +
         segno + " and fewer than " + n +
         " fields have been passed over, it reads past the end and fails with fault " +
         std::to_string(errore_esecuzione) +
         "; two comment fields in a row (a negative number among them) that end the text do "
         "so.";
  }
  if (sez.chiusa_da_intestazione) {
    t += " This part ends at the first section name: a field that holds `[` and `]` and does "
         "not begin with " +
         segno + " (blanks before it left out).";
  } else {
    t += " This part runs to the end of the text.";
  }
  return t;
}

// Writes one text's chapter: the opening keyword, the writer's section names joined with commas,
// then for each section its comment rules and its rows in the order the reader tests them.
void scrivi_testo(std::string& o, const descrizione_testo& d, const std::string& file) {
  o += "## The " + s(d.nome) + ", `" + file + "`\n\n";
  o += "Everything before the first field that holds `" + s(d.apertura) +
       "` (letter case ignored) is passed over; with none, nothing of the text is read. The "
       "writer's section names, in order: ";
  for (size_t i = 0; i < d.intestazioni.size(); ++i) {
    o += (i == 0 ? "`" : ", `") + s(d.intestazioni[i]) + "`";
  }
  o += ". Besides those that open and close a part they mean nothing to the reader: an entry is "
       "read wherever it stands, and entries are placed in the order of the text, so a later "
       "object finds the cells an earlier one took.\n\n";
  for (const descrizione_sezione& sez : d.sezioni) {
    o += "### The " + s(sez.nome) + "\n\n" + commenti_testo(sez) + "\n\n";
    o += "Every field read where an entry may begin is tested against these rows, in this order; "
         "it runs each row it matches.\n\n";
    for (const descrizione_riga& r : sez.righe) scrivi_riga(o, d, r);
  }
}

// Describes each area kind. The final empty return is reached only by a value outside the three
// enumerators.
std::string area_testo(area_stazione a) {
  switch (a) {
    case area_stazione::centrata:
      return "p - L/2 to p + L/2, + 50 at the end when `mar` is not 0 (nearest metre)";
    case area_stazione::corta:
      return "p - L to p + 150";
    case area_stazione::simmetrica:
      return "p - L to p + L";
  }
  return "";
}

// What a kind does, in a few words, from its row of the table.
std::string tipo_in_breve(const descrizione_tipo_stazione& t) {
  // For a centred area, whether m-a-r is cleared changes the wording, because a cleared m-a-r
  // cannot add the 50 m.
  std::string r;
  switch (t.area) {
    case area_stazione::centrata:
      r = t.mar_azzerato ? "area centred on p" : "area centred on p, 50 m longer with m-a-r";
      break;
    case area_stazione::corta:
      r = "area from L before p to 150 m past it";
      break;
    case area_stazione::simmetrica:
      r = "area from L before p to L past it";
      break;
  }
  // A kind without a stop cell returns here, so its short text names neither markers nor m-a-r
  // clearing.
  if (!t.fermata) return r + "; no cell marked";
  r += t.marche ? "; stop cell and approach markers" : "; stop cell, no approach markers";
  if (t.mar_azzerato) r += "; m-a-r cleared";
  return r;
}

// The station table's columns that the record keeps for the simulator.
std::string colonne_stazione() {
  // Keeps the station fields that land in the record as read and are not text. posizione and tipo
  // are left out because the kinds table covers them. The names are joined as `a`, `b`, with
  // quante marking the first.
  std::string nomi;
  size_t quante = 0;
  for (const descrizione_campo& c : campi_stazione) {
    if (c.va.in != luogo::voce || !c.va.come_letto || c.letto == larghezza::testo) continue;
    if (c.nome == "posizione" || c.nome == "tipo") continue;
    nomi += (quante++ == 0 ? "`" : ", `") + s(c.nome) + "`";
  }
  return nomi;
}

// Writes one table row per range of kinds, primo to ultimo, then the rules common to all kinds,
// with each fault number and limit taken from its constant.
void scrivi_tipi_stazione(std::string& o) {
  o += "## Station kinds\n\n";
  o += "The station's `tipo` (p its position, L its length):\n\n";
  o += "| kinds | area | stop cell (type 10) | approach markers 81 to 84 | `mar` | in short |\n";
  o += "|---|---|---|---|---|---|\n";
  for (const descrizione_tipo_stazione& t : tipi_stazione) {
    o += "| " + std::to_string(t.primo) + " to " + std::to_string(t.ultimo) + " | " +
         area_testo(t.area) + " | " + (t.fermata ? "yes" : "no") + " | " +
         (t.marche ? "yes" : "no") + " | " + (t.mar_azzerato ? "forced to 0" : "as read") + " | " +
         tipo_in_breve(t) + " |\n";
  }
  o += "\nWhatever the kind, `tab` is cleared when L is below " +
       std::to_string(lunghezza_minima_tab) +
       " m, and the first station (record 1) has `mar` and `tab` cleared once its area is "
       "worked out, so a non-zero m-a-r still lengthens a centred first area by " +
       std::to_string(allungo_mar) +
       " m. The stop cell is the cell nearest(fine / 50 - 1), the last of the area; it is "
       "written over whatever the cell held, with `valore_1` = the station's record, and a stop "
       "cell at or before cell 1 (fine at or before 100 m) is fault " +
       std::to_string(errore_area_stazione) +
       ". The approach markers set `marca` = 80 + k of the cells nearest(fine / 50 - k - 1), "
       "k = 1 to 4, where that index is above 1; a later marker there, a signal's or a "
       "station's, replaces an earlier one. Every kind's "
       "area must start at least 350 m after the previous station's area ends (fault " +
       std::to_string(errore_stazioni_vicine) +
       "). Beyond this the compiler makes no use of the kind; what else it tells the simulator "
       "the formats leave to the simulator.\n\n";
  o += "The values " + colonne_stazione() +
       " are columns of the station table, which the writer's three comment lines head with "
       "letters standing one above the other (t-p-s, t-a-b, m-a-r, d-2, d-3, r-a-p, d-1, d-2, "
       "d-3, a-c). "
       "The record keeps them as read, but for `tab` and `mar` cleared as above; the compiler "
       "itself uses only `mar`, for the area. Their meaning the formats leave to the "
       "simulator.\n\n";
}

void scrivi_orari_stazione(std::string& o) {
  o += "## Station times\n\n";
  o += "A station's `orario` is a time of day: `oro`, `orm` and `ors` as seconds after "
       "midnight. Whether it is the train's arrival or its departure the formats leave open; "
       "whatever the simulator makes of it, `check` reads it so that either meaning holds. A "
       "time of 0 (0, 0, 0) means the station carries no time, as the passing points of a "
       "timetable do; a train due at exactly midnight cannot be told apart from it, so a "
       "station given midnight is read as one with no time, and so is one given a time "
       "outside the day (which `check` reports of its own). The files keep a time of day "
       "only: a time more than " +
       std::to_string(salto_mezzanotte / 3600) +
       " hours before the one of the timed station before it is read as the next day's (the "
       "service passes midnight; `check` notes it), a smaller fall is a time going backwards "
       "(an error of `check`).\n\n";
  o += "Between each two consecutive stations that carry a time, `check` takes the least "
       "running time: the distance between their positions run metre by metre at the speed "
       "in force there, with no acceleration or braking. The speed in force is the cell's line "
       "speed limit, or the speed v of a slow-down lying there (from its start cell to its "
       "end cell, read as km/h) where that is lower; a speed of 0 costs no time. No train "
       "can beat that time, whether the station times are arrivals or departures: a time that "
       "gives less is an error at the later station's line, with the distance, the scheduled "
       "time, the least time and the part of the stretch that costs the most. The same "
       "station name twice is a warning, a station lying before the one before it along the "
       "route an error. `view` draws the same times as its time-distance graph, and `dump "
       "--json` of the table file carries them under \"service\".\n\n";
}

void scrivi_classi_curva(std::string& o) {
  o += "## Curve classes\n\n";
  o += "The first of these digits the curve's keyword field holds, tested in this order, is its "
       "radius class:\n\n| digit | turn per metre |\n|---|---|\n";
  // The classes are listed in table order, which is the order in which the digits are tested.
  for (const classe_curva& k : classi_curva) {
    o += "| " + std::string(1, k.cifra) + " | " + numero_scritto(k.svolta) + " |\n";
  }
  o += "\n";
}

// Finds the first row of the service description whose placement writes a signal cell. It returns
// nullptr when there is none, and then scrivi_segnali writes nothing.
const descrizione_riga* riga_segnale() {
  for (const descrizione_sezione& sez : descrizione_treno.sezioni) {
    for (const descrizione_riga& r : sez.righe) {
      if (r.posa.tipo_cella == tipo_segnale) return &r;
    }
  }
  return nullptr;
}

void scrivi_segnali(std::string& o) {
  const descrizione_riga* r = riga_segnale();
  if (r == nullptr) return;
  o += "## Signal values and their packing\n\n";
  o += "A signal's values are packed into one cell, two or three to a field, so that each can "
       "be taken apart again only while it stays within its range. The formats fix how they "
       "are packed and where they land; what each value means, the signal time's unit among "
       "them, they leave to the simulator:\n\n";
  o += "| value | range | meaning | the files keep |\n|---|---|---|---|\n";
  for (const descrizione_campo& c : r->campi) {
    // Only values packed into the cell are listed; values kept elsewhere have no packing to show.
    if (c.va.in != luogo::cella) continue;
    o += "| `" + s(c.nome) + "` | " + intervallo_testo(c) + " | " + significato_testo(c) + " | " +
         in_tabella(c.conserva) + " |\n";
  }
  // Compiles the example row alone, on a grid sized for the longest route, and shows the first
  // signal cell it produces, together with the markers 2, 4, 6 and 8 cells before it.
  const modello m = compila_riga(descrizione_treno, 0, r->esempio, lunghezza_massima, false);
  for (size_t i = 0; i < m.celle.size(); ++i) {
    const cella& c = m.celle[i];
    if (c.tipo != tipo_segnale) continue;
    o += "\nThe example `" + s(r->esempio) + "` gives " + cella_con_metri(static_cast<int64_t>(i)) +
         ": `valore_1` " + std::to_string(c.valore_1) + ", `valore_2` " +
         std::to_string(c.valore_2) + ", `valore_3` " + std::to_string(c.valore_3) +
         ", `valore_4` " + std::to_string(c.valore_4) + ", `tempo` " + std::to_string(c.tempo) +
         "; `marca`";
    for (int k = 1; k <= 4; ++k) {
      const size_t j = i - static_cast<size_t>(2 * k);
      o += (k == 1 ? " " : ", ") + std::to_string(m.celle[j].marca) + " in cell " +
           std::to_string(j);
    }
    o += ".\n";
    break;
  }
  o += "\n";
}

void scrivi_codici(std::string& o) {
  o += "## Fault codes\n\n";
  o += "The faults the compiler and its completion pass record, as `scenario compile` and "
       "`scenario check` report them:\n\n| code | with a position | meaning |\n|---|---|---|\n";
  for (const descrizione_codice& c : tabella_codici()) {
    o += "| " + std::to_string(c.codice) + " | " + (c.con_posizione ? "yes" : "no") + " | " +
         in_tabella(c.significato) + " |\n";
  }
}

}  // namespace

// The "<name>" and "<train>" placeholders make the file names appear as patterns rather than one
// scenario's names.
std::string riferimento_testi() {
  const nomi_file nomi = nomi_per("<name>", "<train>");
  std::string o;
  o += "# The line text and the service text\n\n";
  o += "<!-- Generated from the keyword descriptions of src/compiler/descrizione_testi.h by "
       "riferimento_testi() (src/reference/riferimento.cpp); a test fails when this file and the "
       "descriptions disagree, and tells how to write it again. -->\n\n";
  o += "A scenario is two texts in one directory: the line text `" + nomi.linea_txt +
       "` describes the route, the service text `" + nomi.treno_txt +
       "` one train's run over it. `scenario export DIR` writes the carried ones as a start, "
       "`scenario check DIR` reports every line the compiler would ignore, misread, truncate, "
       "wrap or refuse, and `scenario compile DIR` builds the binary files of "
       "[formati.md](formati.md). Both commands take `--name` and `--train`.\n\n";

  o += "## How a text is read\n\n";
  for (std::string_view r : regole_campi) o += "- " + s(r) + "\n";
  o += "\n";

  o += "## Where things land\n\n";
  o += "The route is a grid of cells of 50 m: cell i stands for metres 50 * i to 50 * i + 49. ";
  modello m;
  // A 20000 m route is sized by the same function the compiler uses, so the printed last cell
  // follows any change to it: nearest(27000 / 50) is 540.
  dimensiona(m, 20000);
  o += "The route length L sizes it to cells 0 to nearest((L + 7000) / 50), so the grid runs on "
       "past the end of the route (L = 20000 gives cells 0 to " +
       std::to_string(m.ultima_cella) +
       "). nearest(q) is the whole number nearest to q, halves going to the even neighbour. "
       "An object at position p (a signal, a slow-down's cells, a board) lands in cell "
       "nearest(p / 50 + 1), one cell on from the cell that holds p: ";
  // 2550 gives 52 exactly, while 1075 and 1125 give 22.5 and 23.5. Those halves round down to 22
  // and up to 24, which shows rounding to the even neighbour both ways.
  const int64_t esempi[] = {2550, 1075, 1125};
  for (size_t i = 0; i < std::size(esempi); ++i) {
    const int64_t p = esempi[i];
    // Joins the examples as "a, b and c": nothing before the first, " and " before the last, ", "
    // between.
    o += std::string(i == 0                       ? ""
                     : i + 1 == std::size(esempi) ? " and "
                                                  : ", ") +
         "p = " + std::to_string(p) + " gives nearest(" + numero_scritto(p / 50.0 + 1) +
         ") = " + std::to_string(indice_cella(p, 1.0));
  }
  o += ". A code point and the start of a step (gradient, speed, adhesion) use nearest(p / 50). "
       "A cell that holds nothing, or only a scenery marker, is free; every object but a "
       "station's stop cell needs a free cell, and refuses a taken one with its fault. Each "
       "entry below says which rule it follows, worked out on its example.\n\n";
  o += "In the tables of an entry's values, `unit` is left empty where the formats give none. "
       "`range` is what an author should keep to: what the files hold unchanged, or what the "
       "formats expect; `scenario check` warns of a value outside it. `the files keep` says "
       "what of the value reaches the files, which values come back unchanged where only some "
       "do, and what becomes of the others. `meaning` gives what the formats say of the value, "
       "and says so where they leave its meaning to the simulator.\n\n";

  // The chapters follow the order of the headings written earlier: the two texts, then the tables
  // that their rows refer to.
  scrivi_testo(o, descrizione_linea, nomi.linea_txt);
  scrivi_testo(o, descrizione_treno, nomi.treno_txt);
  scrivi_tipi_stazione(o);
  scrivi_orari_stazione(o);
  scrivi_classi_curva(o);
  scrivi_segnali(o);
  scrivi_codici(o);
  return o;
}
