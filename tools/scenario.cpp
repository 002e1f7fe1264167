// scenario: the tool for scenario authors, on the same library as the
// program that carries its own scenario.
#include <iostream>

#include "driver/uscite_standard.h"
#include "riga_comandi.h"

int main(int argc, char** argv) {
  controlla_uscita_standard();
  return chiudi_uscite_standard("scenario", esegui_scenario(argc, argv, std::cout, std::cerr));
}
