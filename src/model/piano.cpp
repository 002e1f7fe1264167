/*
 * Implements both plan forms. tracciato_piano keeps every tag and value in two flat arrays of 2 ×
 * (ultimo_metro + 1) elements. piano_modello keeps either a read-back tracciato_piano or the laid
 * form: a start flag and a list of stretches. per_metri turns either form into the full one,
 * replaying the laid form through percorri.
 */
#include "model/piano.h"

#include <utility>

void tracciato_piano::crea(int32_t ultimo_metro) {
  ultimo_metro_ = ultimo_metro;
  // Two coordinates per metre, all of coordinate 0 first: ultimo_metro 3 gives 8 elements.
  const size_t n = 2 * (static_cast<size_t>(ultimo_metro) + 1);
  etichette_.assign(n, etichetta::vuoto);
  valori_.assign(n, 0.0);
}

void tracciato_piano::elimina() {
  ultimo_metro_ = -1;
  etichette_ = {};
  valori_ = {};
}

void tracciato_piano::metti_intero(int32_t metro, int coordinata, int16_t v) {
  const size_t i = indice(metro, coordinata);
  etichette_[i] = etichetta::intero;
  valori_[i] = v;
}

void tracciato_piano::metti_doppio(int32_t metro, int coordinata, double v) {
  const size_t i = indice(metro, coordinata);
  etichette_[i] = etichetta::doppio;
  valori_[i] = v;
}

piano_modello::piano_modello(tracciato_piano letto)
    : ultimo_metro_(letto.ultimo_metro()), letto_(std::move(letto)) {}

void piano_modello::crea(int32_t ultimo_metro) {
  // Resetting to a default model drops the stretches, the start flag and any read form before the
  // new length is set.
  elimina();
  ultimo_metro_ = ultimo_metro;
}

void piano_modello::elimina() {
  *this = piano_modello();
}

void piano_modello::inizia() {
  iniziato_ = true;
}

void piano_modello::posa(int32_t primo, int32_t ultimo, double svolta) {
  tratti_.push_back({primo, ultimo, svolta});
}

piano_modello::conteggio piano_modello::conta() const {
  conteggio n;
  // A plan never created counts zero of every tag.
  if (!presente()) return n;
  if (letto_) {
    for (int coordinata = 0; coordinata < 2; ++coordinata) {
      for (int32_t x = 0; x <= ultimo_metro_; ++x) {
        const etichetta e = letto_->etichetta_di(x, coordinata);
        ++(e == etichetta::intero ? n.interi : e == etichetta::doppio ? n.doppi : n.vuoti);
      }
    }
    return n;
  }
  // Mirrors percorri without the replay: metres 0 and 1 give two Integers per coordinate, each
  // stretch gives its metres as doubles in both coordinates, and the rest is empty. With
  // ultimo_metro 9, inizia and one stretch 2 to 5, that is 4 integers, 8 doubles and 8 empty.
  if (iniziato_ && ultimo_metro_ >= 1) n.interi = 2 * 2;
  for (const tratto& t : tratti_) n.doppi += 2 * (static_cast<size_t>(t.ultimo - t.primo) + 1);
  n.vuoti = 2 * (static_cast<size_t>(ultimo_metro_) + 1) - n.interi - n.doppi;
  return n;
}

tracciato_piano per_metri(const piano_modello& p) {
  if (p.letto() != nullptr) return *p.letto();
  tracciato_piano t;
  if (!p.presente()) return t;
  t.crea(p.ultimo_metro());
  for (int coordinata = 0; coordinata < 2; ++coordinata) {
    int32_t metro = 0;
    // metro counts the callbacks, since percorri visits metres 0 to ultimo_metro in order.
    p.percorri(coordinata, [&](etichetta e, double v) {
      if (e == etichetta::intero) t.metti_intero(metro, coordinata, static_cast<int16_t>(v));
      if (e == etichetta::doppio) t.metti_doppio(metro, coordinata, v);
      ++metro;
    });
  }
  return t;
}

tracciato_piano per_metri(piano_modello&& p) {
  // Only a read form can be moved out; a laid plan is expanded through the const overload.
  if (!p.letto_) return per_metri(std::as_const(p));
  tracciato_piano t = std::move(*p.letto_);
  // The model is left empty rather than holding a moved-from plan.
  p.elimina();
  return t;
}
