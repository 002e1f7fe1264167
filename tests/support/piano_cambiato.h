// The plan of a model changed element by element, as a test makes a file no
// build writes: the model then holds every element, as a plan read back
// from a file does.
#pragma once

#include <utility>

#include "model/modello.h"

template <class F>
void cambia_piano(modello& m, F cambia) {
  tracciato_piano t = per_metri(m.tracciato);
  cambia(t);
  m.tracciato = piano_modello(std::move(t));
}
