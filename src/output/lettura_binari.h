// Decoders of the three binary files, the inverse of the encoders of
// file_binari. Each reads only inside the buffer it is given and turns a file
// whose size or content does not fit its layout into an error that says where
// it stopped fitting, never into a crash or a read past the end.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/modello.h"

// A decoded value, or the reason the bytes are not one.
template <class T>
class lettura {
 public:
  static lettura riuscita(T v) {
    lettura l;
    l.valore_ = std::move(v);
    return l;
  }
  static lettura fallita(std::string messaggio) {
    lettura l;
    l.errore_ = std::move(messaggio);
    return l;
  }
  bool ok() const { return valore_.has_value(); }
  const T& valore() const { return *valore_; }
  T& valore() { return *valore_; }
  const std::string& errore() const { return errore_; }

 private:
  std::optional<T> valore_;
  std::string errore_;
};

using tabella_voci = std::array<voce, numero_voci>;

// Bounds that every compiled scenario keeps: route lengths 0 to 1000000 m give
// 141 to 20141 cells and plans of metres 0 to 7000 .. 1007000.
inline constexpr int32_t celle_minime = 141;
inline constexpr int32_t celle_massime = 20141;
inline constexpr int32_t ultimo_metro_minimo = metri_oltre_percorso;
inline constexpr int32_t ultimo_metro_massimo = 1007000;

// "_linea.dat": the plan, coordinate 0 of every metre then coordinate 1;
// every value a finite number.
lettura<tracciato_piano> leggi_tracciato(std::string_view byte);

// ".sim": the 87 records, walked one after the other, then checked by
// controlla_tabella.
lettura<tabella_voci> leggi_tabella(std::string_view byte);

// ".dat": the cells, 15 bytes each, then checked by controlla_celle.
lettura<std::vector<cella>> leggi_celle(std::string_view byte);

// What the format fixes besides the layout, checked once for every reader of
// the files (the decoders above run them): in the table, what each field may
// hold in its record's kind, the fixed records 0 and 81 to 86 holding nothing
// else (voce_fuori_formato); in the cells, the known types and the marker
// (cella_fuori_formato). The first thing that does not fit, naming its record
// or cell; nothing when all fits. Where stations end and board texts begin
// is not checked: a station or a board text may leave its record empty.
std::optional<std::string> controlla_tabella(const tabella_voci& tabella);
std::optional<std::string> controlla_celle(const std::vector<cella>& celle);

// Whether a plan whose metres run from 0 to ultimo_metro covers the metres
// that the route length of record 84 gives (0 to length +
// metri_oltre_percorso): every build writes the plan of its own route. The
// disagreement, in words; nothing when they agree.
std::optional<std::string> piano_fuori_percorso(const tabella_voci& tabella, int32_t ultimo_metro);
