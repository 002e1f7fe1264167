// The window layer alone, for the tests that look at it under Wine: shows the
// window as the program does, waits the given seconds (so that it can be
// captured), then shows the box of error 1250 and ends with the box's
// status once it is closed.
//   finestra_prova [SECONDS]
#include <chrono>
#include <cstdlib>
#include <thread>

#include "driver/errore.h"
#include "driver/finestra.h"

int main(int argc, char** argv) {
  auto f = apri_finestra();
  f->mostra();
  std::this_thread::sleep_for(std::chrono::seconds(argc > 1 ? std::atoi(argv[1]) : 0));
  const int stato = errore(*f, "1250");
  f->chiudi();
  return stato;
}
