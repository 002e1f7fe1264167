// The build without its files: the two texts held in memory go through the
// build function (compiled, completed, stamped), and the table and cell files
// are encoded, so that a fuzzer reaches every step an author's texts can
// reach, at memory speed. The plan's file is not encoded: its encoder walks
// every metre whatever the texts say, and would take most of each run.
#pragma once

#include <cstdint>
#include <string>

#include "compiler/compila_scenario.h"
#include "output/file_binari.h"
#include "sources/scenario_portato.h"

inline void compila_in_memoria(const std::string& linea, const std::string& treno, int32_t j) {
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, linea);
  fonte.metti(testo_sorgente::treno, treno);
  const esito_compilazione e = compila_scenario({scenario_portato, treno_portato, j}, fonte);
  for (const file_uscita* f : e.file) {
    if (!f->serve_piano) in_memoria(f->metti, e.m);
  }
}
