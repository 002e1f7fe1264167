// scenario: the tool for scenario authors, on the same library as the
// program that carries its own scenario.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "driver/console.h"
#include "driver/stato_uscita.h"
#include "driver/uscite_standard.h"
#include "riga_comandi.h"

int main(int argc, char** argv) {
  prepara_console();
  controlla_uscita_standard();
  int stato = uscita_file_non_scritto;
  // The last guard: whatever a command did not foresee ends the run with a
  // message and status 1, never with an abort.
  try {
    std::vector<std::string> argomenti = argomenti_utf8(argc, argv);
    std::vector<char*> puntatori;
    for (std::string& a : argomenti) puntatori.push_back(a.data());
    const int n = static_cast<int>(puntatori.size());
    stato = esegui_scenario(n, puntatori.data(), std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "scenario: " << e.what() << "\n";
  }
  return chiudi_uscite_standard("scenario", stato);
}
