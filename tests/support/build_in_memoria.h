// The build of two texts held in memory, as the program runs it but for the
// files: compiled, completed, stamped. For the decompiler's tests, which
// compare what the texts give with what was decompiled.
#pragma once

#include <cstdint>
#include <string>

#include "compiler/codici_gara.h"
#include "compiler/completamento.h"
#include "compiler/memorizza_dati.h"
#include "model/modello.h"

struct build_in_memoria {
  modello m;
  int32_t numero_errore = 0;  // 1250 or 1251 when the integrity step stopped it
  bool riuscita() const {
    return griglia_dimensionata(m) && numero_errore == 0 && m.codice_errore == 0;
  }
};

inline build_in_memoria compila_testi_in_memoria(const std::string& linea, const std::string& treno,
                                                 const std::string& nome, const std::string& numero,
                                                 int32_t j) {
  build_in_memoria b;
  modello& m = b.m;
  m.nome_scenario = nome;
  m.numero_treno = numero;
  m.j = j;
  azzera_tabella(m);
  fonte_in_memoria fonte;
  fonte.metti(testo_sorgente::linea, linea);
  fonte.metti(testo_sorgente::treno, treno);
  memorizza_dati(m, fonte);
  if (!griglia_dimensionata(m)) return b;
  completa_codici(m);
  b.numero_errore = timbra_codici_gara(m);
  return b;
}
