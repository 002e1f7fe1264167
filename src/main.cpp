// compattatore: writes the carried scenario's texts and documents beside the
// program, compiles them and writes the binary files the simulator loads.
#include <exception>
#include <iostream>

#include "driver/avvio.h"
#include "driver/console.h"
#include "driver/directory_programma.h"
#include "driver/stato_uscita.h"
#include "driver/uscite_standard.h"

int main() {
  prepara_console();
  esito_avvio e;
  // The last guard: whatever the run did not foresee ends it with a message
  // and status 1, never with an abort.
  try {
    auto f = apri_finestra();
    e = avvio(*f, directory_programma());
  } catch (const std::exception& x) {
    e = {uscita_file_non_scritto, x.what()};
  }
  if (!e.messaggio.empty()) std::cerr << "compattatore: " << e.messaggio << std::endl;
  return chiudi_uscite_standard("compattatore", e.stato);
}
