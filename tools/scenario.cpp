// scenario: the tool for scenario authors, on the same library as the
// program that carries its own scenario.
#include <iostream>

#include "riga_comandi.h"

int main(int argc, char** argv) {
  return esegui_scenario(argc, argv, std::cout, std::cerr);
}
