/*
 * Builds a fault's report line from its code, adding the position in metres only for the codes
 * that carry one.
 */
#include "model/descrizione_guasto.h"

#include "model/codici_errore.h"

std::string descrizione_guasto(int32_t codice, int32_t posizione) {
  std::string riga = "fault " + std::to_string(codice);
  if (codice_con_posizione(codice)) riga += " at " + std::to_string(posizione) + " m";
  return riga + ": " + significato_codice(codice);
}
