// A seeded generator of random scenarios that the build compiles without a
// fault, for the decompiler's property test: route lengths from 0 m to the
// longest, every kind of line of both texts, stations of every area rule,
// signals close enough for their markers to cross, slow-downs crowded with
// signals and code points so that the completion pass has to look for room,
// and curves of every class to both sides, some touching, one running past
// the plan's end. Later lines lay over earlier ones: scenery stretches
// overlap, a station's stop cell takes a board's or a slow-down's cell, and
// now and then the stations' lines come last, their markers over the
// signals'. Each kind of object (objects/genere.h) has a step of its own,
// and the kinds are walked in an order that names each once, so that a kind
// added there and left without lines here breaks the build. The same seed
// always gives the same texts.
#pragma once

#include <cstdint>
#include <string>

struct scenario_casuale {
  std::string linea;
  std::string treno;
  int32_t j = 1;  // 1: compiled with the plan
  int32_t lunghezza = 0;
};

// The texts of seed `seme`. They are made to be fault-free, but the
// completion pass can still find a crowded spot full: the caller compiles
// them and, on a fault, asks for the next `tentativo` of the same seed.
scenario_casuale genera_scenario(uint64_t seme, int tentativo);
