// The objects a person sees in a compiled scenario, gathered from its records
// and cells for the drawings (the plot's SVG and the viewer page): the
// stations with their areas and stop cells, the slow-downs with the cells
// that belong to them, every object described in words with its values, and
// the stretch of route the drawings span. Both drawings say the same about an
// object because both read it here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/scenario_compilato.h"

struct stazione_scenario {
  int k = 0;  // record
  int32_t posizione = 0;
  int32_t inizio = 0;
  int32_t fine = 0;
  std::string nome;                      // UTF-8
  std::optional<int32_t> cella_fermata;  // the stop cell that names this record
};

// Stations are the records of 1 to 80 that hold a station; the records that a
// name-board cell points to hold board texts instead. In record order.
std::vector<stazione_scenario> stazioni_scenario(const scenario_compilato& s);

// The end of the distance axis in metres: the route's length, or further
// when an object or a station area lies beyond it; at least 1000 and a whole
// number of km.
double fine_asse(const scenario_compilato& s, const std::vector<stazione_scenario>& st);

// A time of day in seconds after midnight as "hh:mm:ss".
std::string orario_testo(int32_t secondi);

// The heading of a drawing: "<nome>, train <treno>: route of 217.0 km".
std::string titolo_scenario(const std::string& nome, const std::string& treno,
                            const scenario_compilato& s);

// An object described for a person: which legend entry and lane it belongs
// to, where it lies, what it is and its values in words.
struct gruppo_descritto {
  std::string titolo;                                      // may be empty
  std::vector<std::pair<std::string, std::string>> campi;  // name, value with its unit
};
struct oggetto_descritto {
  std::string_view chiave;       // its entry of the legend (legenda.h)
  std::string_view corsia;       // its lane of the profile
  int64_t da = 0;                // metres, first
  int64_t a = 0;                 // metres, end excluded
  std::optional<int32_t> cella;  // for an object in one cell
  std::string titolo;            // "signal at 2550 m"
  std::string etichetta;         // a short label beside its mark
  std::vector<gruppo_descritto> gruppi;
};

// Every object of the scenario, each described by its kind's module, lane
// by lane in the order of corsie_profilo(), along the route within each
// lane. The stations come first, one for each of `st`, in that order. Signals, slow-downs and code
// points carry the values of their text lines, unpacked from their cells,
// beside what the cells store.
std::vector<oggetto_descritto> oggetti_descritti(const scenario_compilato& s,
                                                 const std::vector<stazione_scenario>& st);

// The pieces the kinds' modules describe their objects with: "2550 m"; a
// value under its name; the cell's fields as the file holds them; an object
// that stands in cell i.
std::string metri_testo(int64_t m);
std::pair<std::string, std::string> campo_descritto(std::string nome, int64_t valore);
gruppo_descritto gruppo_grezzo(const cella& c);
oggetto_descritto descritto_in_cella(std::string_view chiave, std::string_view corsia, int32_t i,
                                     std::string titolo, std::string etichetta,
                                     std::vector<gruppo_descritto> gruppi);

// The description as one text: the title, then a line per group ("left side:
// sx 2, s1 4, ...").
std::string descrizione_in_righe(const oggetto_descritto& o);

// A stretch of route in metres, `da` before `a`.
struct tratto_metri {
  double da = 0;
  double a = 0;
};
// "104.2-112.8": two distances in km, the first below the second; nothing for
// any other text.
std::optional<tratto_metri> leggi_tratto_km(std::string_view testo);
// The stretch as "104.2-112.8" (km, to the metre).
std::string testo_tratto(const tratto_metri& t);
