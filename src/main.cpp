// compattatore: writes the carried scenario's texts and documents beside the
// program, compiles them and writes the binary files the simulator loads.
#include <iostream>

#include "driver/avvio.h"
#include "driver/console.h"
#include "driver/directory_programma.h"
#include "driver/uscite_standard.h"

int main() {
  prepara_console();
  auto f = apri_finestra();
  const esito_avvio e = avvio(*f, directory_programma());
  if (!e.messaggio.empty()) std::cerr << "compattatore: " << e.messaggio << std::endl;
  return chiudi_uscite_standard("compattatore", e.stato);
}
