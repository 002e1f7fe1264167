// scenario: the tool for scenario authors, on the same library as the
// program that carries its own scenario.
#include <exception>
#include <iostream>

#include "driver/stato_uscita.h"
#include "driver/uscite_standard.h"
#include "riga_comandi.h"

int main(int argc, char** argv) {
  controlla_uscita_standard();
  int stato = uscita_file_non_scritto;
  // The last guard: whatever a command did not foresee ends the run with a
  // message and status 1, never with an abort.
  try {
    stato = esegui_scenario(argc, argv, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "scenario: " << e.what() << "\n";
  }
  return chiudi_uscite_standard("scenario", stato);
}
