// The service in time: the stations of a compiled scenario with their
// scheduled times, and the least running time between two places of the
// route, read from what the compiler placed in the cells (the line speed
// limit of each cell, lowered by a slow-down where one lies). The least time
// runs every metre at the speed in force there, with no acceleration or
// braking: a bound no train can beat, whether a station's time is read as an
// arrival or a departure. The check, the viewer page and the dump all take
// the timetable from here, so they agree on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/modello.h"
#include "output/lettura_binari.h"

inline constexpr int32_t secondi_giorno = 24 * 3600;
// A time that falls back by more than this from the timed station before it
// reads as the next day (the formats hold a time of day only); a smaller fall
// is a time going backwards.
inline constexpr int32_t salto_mezzanotte = 12 * 3600;

// The speed in force in each cell, km/h: the line speed limit, or a
// slow-down's speed where one lies and is lower. 0 where no speed is known
// (a limit of 0): such a cell costs no time, so the bound stays a bound.
std::vector<int32_t> velocita_in_vigore(const std::vector<cella>& celle);

// The part of a run at one speed that costs the most time.
struct tratto_costoso {
  double da = 0;  // metres
  double a = 0;
  int32_t velocita = 0;  // km/h
  double secondi = 0;
};

struct percorrenza_minima {
  double secondi = 0;
  tratto_costoso costoso;
};

// The least time to run from metre `da` to metre `a` (da <= a) at the speeds
// of `velocita` (one per cell, as velocita_in_vigore gives them).
percorrenza_minima tempo_minimo(const std::vector<int32_t>& velocita, double da, double a);

// The fastest run from metre `da` to metre `a`: the metres where the speed
// in force changes, with the least seconds from `da` to each, both ends
// included.
struct punto_corsa {
  double metro = 0;
  double secondi = 0;
};
std::vector<punto_corsa> corsa_minima(const std::vector<int32_t>& velocita, double da, double a);

// A station of the service, in the service's order (record order).
struct fermata_orario {
  int voce = 0;       // its record
  std::string nome;   // UTF-8
  int32_t metro = 0;  // its position, where its time holds
  // Seconds after midnight; none for a time of 0 or one outside the day.
  std::optional<int32_t> orario;
  // Its time on the service's clock: seconds from the midnight before the
  // first timed station, a day further for each time that passes midnight.
  std::optional<int32_t> orario_corsa;
};

// The run between two consecutive timed stations.
struct tratta_orario {
  size_t da = 0;  // indices into servizio_orario::fermate
  size_t a = 0;
  double distanza = 0;        // metres, negative when `a` lies before `da`
  int32_t previsto = 0;       // scheduled seconds, negative when the time goes backwards
  percorrenza_minima minimo;  // none of it when `a` lies before `da`
  bool mezzanotte = false;    // the time at `a` reads as the next day
};

struct servizio_orario {
  std::vector<fermata_orario> fermate;
  std::vector<tratta_orario> tratte;
  std::vector<int32_t> velocita;  // per cell, as velocita_in_vigore
};

// The service of a compiled scenario: its stations, and a stretch between
// each two consecutive ones that carry a time.
servizio_orario orario_servizio(const tabella_voci& tabella, const std::vector<cella>& celle);

// "1:02:05" (hours only when there are some), "4:05", rounded to the second.
std::string durata_testo(double secondi);
