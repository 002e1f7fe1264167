#include "driver/errore.h"

#include <cstdlib>

#include "driver/stato_uscita.h"

std::string messaggio_errore(const std::string& a) {
  return " Errore n. " + a;
}

void errore(finestra& f, const std::string& a) {
  f.mostra_errore(messaggio_errore(a));
  f.chiudi();
  std::exit(uscita_errore_box);
}
