// The build without its files: the two texts held in memory are compiled,
// completed, stamped and encoded, so that a fuzzer reaches every step an
// author's texts can reach, at memory speed. The plan is not encoded: its
// encoder walks every metre whatever the texts say, and would take most of
// each run.
#pragma once

#include <cstdint>
#include <string>

#include "compiler/codici_gara.h"
#include "compiler/completamento.h"
#include "compiler/memorizza_dati.h"
#include "output/file_binari.h"

inline void compila_in_memoria(const std::string& linea, const std::string& treno, int32_t j) {
  modello m;
  m.nome_scenario = "Alvena_Brisco2";
  m.numero_treno = "57291";
  m.j = j;
  azzera_tabella(m);
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, linea);
  fonte.metti(testo_sorgente::treno, treno);
  memorizza_dati(m, fonte);
  if (!griglia_dimensionata(m)) return;
  completa_codici(m);
  if (timbra_codici_gara(m) != 0) return;
  codifica_tabella(m);
  codifica_celle(m);
}
