// scenario: the tool for scenario authors, on the same library as the
// program that carries its own scenario.
#include <iostream>
#include <string>
#include <vector>

#include "driver/console.h"
#include "driver/uscite_standard.h"
#include "riga_comandi.h"

int main(int argc, char** argv) {
  prepara_console();
  controlla_uscita_standard();
  std::vector<std::string> argomenti = argomenti_utf8(argc, argv);
  std::vector<char*> puntatori;
  for (std::string& a : argomenti) puntatori.push_back(a.data());
  const int n = static_cast<int>(puntatori.size());
  return chiudi_uscite_standard("scenario",
                                esegui_scenario(n, puntatori.data(), std::cout, std::cerr));
}
