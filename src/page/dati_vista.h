// The data block of the viewer page: what the page shows of a compiled
// scenario, as one JSON object read from its records and cells.
//
// - "titolo", "note" (lines the page shows above the drawings), "lunghezza"
//   (route length, m), "fine_asse" (end of the distance axis, m),
//   "metri_cella" (50), "celle" (how many cells).
// - "corsie" and "legenda": the lanes and the kinds of object with colour,
//   shape and words (legenda.h).
// - One list per lane: "stazioni", "segnali", "cartelli", "rallentamenti",
//   "codici": the objects of oggetti_scenario.h. Each carries "chiave" (its
//   legend entry), where it lies ("da" and "a" in metres, the end excluded,
//   and "cella" for an object in one cell), "titolo" (what it is, in words),
//   "etichetta" (a short label for the drawing) and "gruppi": the
//   description in words, groups of [name, value] pairs under an optional
//   title. Signals also carry "valori" (the text line's values unpacked),
//   code points "valore" (null without one), stations "record", "nome",
//   "posizione", "inizio", "fine", "fermata" (stop cell or null) and
//   "orario".
// - "gradini": the step values (gradient, speed limit, adhesion) as
//   stretches [first cell, value in its unit, value as the cell stores it],
//   with "titolo", "unita" and "campo" (the cell field).
// - "orario": the service in time (orario/orario.h): "fermate", the stations
//   that carry a time, each with "nome", "metro" (its position),
//   "secondi" (on the service's clock) and "orario" ("hh:mm:ss"); and
//   "tratte", the stretch between each two consecutive ones, with "da" and
//   "a" (metres), "inizio" (the seconds at "da"), "corsa" (the fastest
//   run: [metre, seconds] where the speed in force changes),
//   "impossibile" (scheduled below the least time), "titolo" and "gruppi"
//   (distance, scheduled time, least time, margin, in words).
// - "piano": the plan of metres 0 to "ultimo_metro" as centimetre steps in
//   "cm" (base64): per metre coordinate 0 then 1, each a signed byte step
//   from the coordinate's value before; -128 is followed by the whole value
//   (4 bytes, little-endian), -127 stands for an empty element. null
//   without a plan.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "driver/scenario_compilato.h"

nlohmann::json dati_vista(const scenario_compilato& s, const std::string& titolo,
                          const std::vector<std::string>& note);

// The bytes of "piano" before base64: metres 0 to `ultimo_metro` of the plan.
std::string passi_piano(const tracciato_piano& t, int32_t ultimo_metro);
