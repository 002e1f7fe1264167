/*
 * Picks the window the program shows: the system's form when this session allows one, otherwise a
 * console form printing to a stream.
 */
#include "driver/finestra.h"

#include <iostream>

namespace {

class console : public finestra {
 public:
  explicit console(std::ostream& uscita) : uscita_(uscita) {}
  // std::endl flushes, so the label is out before the work starts.
  void mostra() override { uscita_ << "Attendere" << std::endl; }
  void mostra_errore(const std::string& messaggio) override { uscita_ << messaggio << std::endl; }
  void mostra_arresto(const std::string&) override {}
  void chiudi() override {}

 private:
  std::ostream& uscita_;
};

}  // namespace

std::unique_ptr<finestra> finestra_console(std::ostream& uscita) {
  return std::make_unique<console>(uscita);
}

std::unique_ptr<finestra> apri_finestra() {
  if (auto f = finestra_di_sistema()) return f;
  return finestra_console(std::cerr);
}
