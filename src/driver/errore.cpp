/*
 * Builds the error box's message from an error number, shows the box, and returns the exit status.
 */
#include "driver/errore.h"

#include "driver/stato_uscita.h"

std::string messaggio_errore(const std::string& a) {
  return " Errore n. " + a;
}

int errore(finestra& f, const std::string& a) {
  f.mostra_errore(messaggio_errore(a));
  return uscita_errore_box;
}
