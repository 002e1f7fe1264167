// The route plan: the plane position of every metre, two coordinates each,
// in two forms. `tracciato_piano` holds every element (the form a file is
// read back into, and what the author tool, the decompiler and the tests
// look at). `piano_modello` is the model's: as the line reader lays it, the first two
// metres and a short list of stretches (a handful of numbers whatever the
// route length), replayed metre by metre by `percorri` only while the plan is
// written; or, for a plan read back from a file, every element as the file
// held it. `per_metri` turns either into the full form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The tag of a plan value, with the numbers the line geometry file uses.
enum class etichetta : uint8_t { vuoto = 0, intero = 2, doppio = 5 };

// Every element of a plan. Stored first index fastest (all of coordinate 0,
// then all of coordinate 1), as it is written. Tags and values are kept
// apart: the plan of a long route has millions of elements and a tagged
// union per element would double its size.
class tracciato_piano {
 public:
  bool presente() const { return ultimo_metro_ >= 0; }
  int32_t ultimo_metro() const { return ultimo_metro_; }
  // Creates the plan for metres 0 to ultimo_metro, every element empty.
  void crea(int32_t ultimo_metro);
  void elimina();

  etichetta etichetta_di(int32_t metro, int coordinata) const {
    return etichette_[indice(metro, coordinata)];
  }
  double valore(int32_t metro, int coordinata) const { return valori_[indice(metro, coordinata)]; }
  void metti_intero(int32_t metro, int coordinata, int16_t v);
  void metti_doppio(int32_t metro, int coordinata, double v);

 private:
  size_t indice(int32_t metro, int coordinata) const {
    return static_cast<size_t>(coordinata) * (static_cast<size_t>(ultimo_metro_) + 1) +
           static_cast<size_t>(metro);
  }
  int32_t ultimo_metro_ = -1;
  std::vector<etichetta> etichette_;
  std::vector<double> valori_;
};

// Where a metre lies when laid from the two metres before it (`prima`, then
// `dopo`), turned by k (0 on a straight): the step between them, turned a
// little. The one place the step is computed; each operation is rounded on
// its own (the build never fuses a product with the sum after it), so the
// replay gives the very bits the file must hold.
struct punto_piano {
  double x, y;
};
inline punto_piano passo_piano(punto_piano prima, punto_piano dopo, double k) {
  const double dx = dopo.x - prima.x;
  const double dy = dopo.y - prima.y;
  return {dopo.x + dx + k * dy, dopo.y + dy - k * dx};
}

class piano_modello {
 public:
  piano_modello() = default;
  // The read form: every element as a file held it.
  explicit piano_modello(tracciato_piano letto);

  bool presente() const { return ultimo_metro_ >= 0; }
  int32_t ultimo_metro() const { return ultimo_metro_; }

  // The laid form, metres 0 to ultimo_metro, nothing laid yet.
  void crea(int32_t ultimo_metro);
  void elimina();
  // Metres 0 and 1: the Integers (0, 0) and (0, 1).
  void inizia();
  // Metres primo to ultimo (primo past every metre laid so far), each from
  // the two before it turned by svolta.
  void posa(int32_t primo, int32_t ultimo, double svolta);

  // The read form's elements, or nullptr for a laid plan.
  const tracciato_piano* letto() const { return letto_ ? &*letto_ : nullptr; }

  // Every element of one coordinate, metre 0 to ultimo_metro in order, as
  // f(etichetta, valore); a metre not laid is empty (value 0).
  template <class F>
  void percorri(int coordinata, F&& f) const;

  // How many elements of both coordinates hold each tag, without the replay.
  struct conteggio {
    size_t vuoti = 0;
    size_t interi = 0;
    size_t doppi = 0;
  };
  conteggio conta() const;

  friend tracciato_piano per_metri(piano_modello&& p);

 private:
  struct tratto {
    int32_t primo;
    int32_t ultimo;
    double svolta;
  };
  int32_t ultimo_metro_ = -1;
  bool iniziato_ = false;
  std::vector<tratto> tratti_;
  std::optional<tracciato_piano> letto_;
};

// Every element of the plan, whichever its form; from a plan given up, the
// read form's elements are moved out, not copied.
tracciato_piano per_metri(const piano_modello& p);
tracciato_piano per_metri(piano_modello&& p);

template <class F>
void piano_modello::percorri(int coordinata, F&& f) const {
  if (letto_) {
    for (int32_t x = 0; x <= ultimo_metro_; ++x) {
      f(letto_->etichetta_di(x, coordinata), letto_->valore(x, coordinata));
    }
    return;
  }
  // The two metres before the next one, as the replay reads them.
  punto_piano prima{0.0, 0.0};
  punto_piano dopo{0.0, 0.0};
  int32_t x = 0;
  if (iniziato_ && ultimo_metro_ >= 1) {
    f(etichetta::intero, 0.0);
    f(etichetta::intero, coordinata == 0 ? 0.0 : 1.0);
    dopo = {0.0, 1.0};
    x = 2;
  }
  for (const tratto& t : tratti_) {
    for (; x < t.primo; ++x) {
      f(etichetta::vuoto, 0.0);
      prima = dopo;
      dopo = {0.0, 0.0};
    }
    for (; x <= t.ultimo; ++x) {
      const punto_piano p = passo_piano(prima, dopo, t.svolta);
      f(etichetta::doppio, coordinata == 0 ? p.x : p.y);
      prima = dopo;
      dopo = p;
    }
  }
  for (; x <= ultimo_metro_; ++x) f(etichetta::vuoto, 0.0);
}
