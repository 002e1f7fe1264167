/*
 * Places one name board: checks the cell, then the record budget, then writes the cell and the
 * text and moves the record counter down.
 */
#include "compiler/cartelli.h"

#include "compiler/posa_celle.h"
#include "model/codici_errore.h"

bool memo_cartello(modello& m, int32_t& prossima_voce, int32_t posizione,
                   const std::string& testo) {
  const int64_t i = indice_cella(posizione, 1);
  // Tested first, so a taken cell records code 6 even when no record is left.
  if (!cella_disponibile(m, i)) {
    registra_errore(m, 6, posizione);
    return false;
  }
  if (prossima_voce < ultima_voce_cartello || prossima_voce > voce_primo_cartello) {
    registra_errore(m, errore_troppi_cartelli, posizione);
    return false;
  }
  cella& c = m.celle[static_cast<size_t>(i)];
  c.tipo = tipo_cartello;
  c.valore_1 = static_cast<int16_t>(prossima_voce);
  m.tabella[static_cast<size_t>(prossima_voce)].nome = testo;
  // Lowered only after a success, so a refused board leaves its record to the next board.
  --prossima_voce;
  return true;
}
