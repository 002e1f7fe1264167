// What the reading of the texts reports as it goes, to whoever listens: the
// tokens it reads and passes over, the row each one takes up, every value as
// written, the cells the placements write (with what they held before), the
// faults recorded and where the reading stops. The compiler never asks a
// listener anything but whether to read on past a stop, so a build with no
// listener (modello::ascolto null) reads, places and writes exactly as one
// with a listener that never reads on: `scenario check` is such a listener,
// and judges what the one reading loop did instead of reading again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compiler/righe_testo.h"
#include "model/modello.h"

class guasto_esecuzione;

// A field as the text holds it: its characters (blanks around it dropped),
// the 1-based line it began on and the 1-based byte column of its first
// character.
struct campo_visto {
  std::string_view testo;
  int riga = 1;
  int colonna = 1;
};

class ascolto_lettura {
 public:
  virtual ~ascolto_lettura() = default;

  // A text's reading begins: the model it fills, which text, and its whole
  // bytes.
  virtual void testo_iniziato(const modello&, origine_errore, std::string_view) {}

  // A token read while looking for the opening that does not hold it.
  virtual void prima_dell_apertura(const campo_visto&) {}
  // The token that holds the opening.
  virtual void apertura(const campo_visto&) {}

  // A token passed over as a comment in `sezione`; the token that ends the
  // text, which is never examined; a comment skip that reached the end.
  virtual void commento(const campo_visto&, const descrizione_sezione&) {}
  virtual void ultimo_campo(const campo_visto&, const descrizione_sezione&) {}
  virtual void fine_nei_commenti(const campo_visto&, const descrizione_sezione&) {}

  // A token tested against the rows of `sezione`, after `commenti_saltati`
  // comment tokens in a row were passed over.
  virtual void parola(const campo_visto&, const descrizione_sezione&, int /*commenti_saltati*/) {}
  // A row took the token up: its values follow, one event each (field k of
  // the row as written), then the row ends, with how the reading goes on.
  virtual void riga_iniziata(const descrizione_riga&, const campo_visto&) {}
  virtual void valore(const descrizione_riga&, size_t /*k*/, const campo_visto&) {}
  virtual void riga_finita(const descrizione_riga&, bool /*prosegue*/) {}
  // A section name closed the section.
  virtual void sezione_chiusa(const campo_visto&) {}

  // Field k of the row was stored as read into record `voce` (0 to 86).
  virtual void voce_scritta(const descrizione_riga&, size_t /*k*/, int /*voce*/) {}
  // Cell i is about to be written; `prima` is what it holds now.
  virtual void cella_scritta(int64_t, const cella& /*prima*/) {}

  // A fault recorded by a text's reading, with its text and line.
  virtual void guasto_registrato(const guasto&) {}
  // A run-time failure raised by the row being read.
  virtual void fallimento_esecuzione(const guasto_esecuzione&) {}

  // Asked where the reading of a text stops (a fault that stops it, a
  // position beyond the grid, a run-time failure of a row): whether to read
  // on from the next line as if nothing had stopped it. The compiler itself
  // never does; a check does, to report what lies past the stop.
  virtual bool prosegui_dopo_fermata() { return false; }
};

// The one way a placement writes a cell: the listener, if any, hears of it
// first.
inline cella& scrivi_cella(modello& m, int64_t i) {
  cella& c = m.celle[static_cast<size_t>(i)];
  if (m.ascolto != nullptr) m.ascolto->cella_scritta(i, c);
  return c;
}
