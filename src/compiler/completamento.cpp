#include "compiler/completamento.h"

#include <cstddef>
#include <cstdint>

#include "compiler/minimo.h"
#include "model/codici_errore.h"

namespace {

constexpr int16_t velocita_senza_codici = 110;  // slow-downs at or above it get no codes inside
constexpr int32_t passo_codici = 8;             // cells between codes through a slow-down
constexpr int32_t arretramento_avviso = 20;     // cells looked at before a warning board
constexpr int32_t primo_segnale_utile = 3;      // lowest signal cell treated before a board
constexpr int32_t avanzamento_fine = 12;        // cells looked at after a slow-down's end

struct finestra_codice {
  int32_t vicina;
  int32_t lontana;
};
constexpr finestra_codice finestre[] = {{5, 7}, {11, 13}, {18, 20}};

class passata {
 public:
  explicit passata(modello& m) : m_(m), u_(m.ultima_cella) {}

  void esegui() {
    for (int32_t i = 1; i <= u_ - 2; ++i) {
      if (c(i).tipo == tipo_avviso_rallentamento) {
        segnali_prima_dell_avviso(i);
      } else if (c(i).tipo == tipo_inizio_rallentamento) {
        finestre_prima_dell_inizio(i);
        // A slow-down of 110 or more gets no codes inside, but the signal
        // after it is still looked for from its own end: the walk runs the
        // same way, only without placing codes.
        const int32_t fine = attraversa(i, c(i).valore_1 < velocita_senza_codici);
        if (fine >= 0) segnale_dopo_la_fine(fine);
      }
    }
  }

 private:
  cella& c(int32_t i) { return m_.celle[static_cast<size_t>(i)]; }
  bool libera(int32_t i) { return cella_libera(c(i)); }

  void riempi(int32_t i) {
    c(i).tipo = tipo_codice;
    c(i).valore_1 = valore_codice_completamento;
  }

  void abbassa(int32_t i) { c(i).valore_1 = minimo(valore_codice_completamento, c(i).valore_1); }

  void segnala(int32_t codice, int32_t cella_guasto) {
    registra_guasto(m_, {.codice = codice,
                         .posizione = cella_guasto * metri_cella,
                         .origine = origine_errore::completamento});
  }

  // Every signal among the cells before the board, down to cell 3, gets a
  // code in one of the two cells before it, or has the code there lowered.
  void segnali_prima_dell_avviso(int32_t i) {
    for (int32_t a = 1; a <= arretramento_avviso; ++a) {
      const int32_t d = i - a;
      if (d < primo_segnale_utile) break;
      if (c(d).tipo != tipo_segnale) continue;
      if (libera(d - 1)) {
        riempi(d - 1);
      } else if (libera(d - 2)) {
        riempi(d - 2);
      } else if (c(d - 1).tipo == tipo_codice) {
        abbassa(d - 1);
      } else if (c(d - 2).tipo == tipo_codice) {
        abbassa(d - 2);
      } else {
        segnala(errore_codice_segnale, d);
      }
    }
  }

  // Each window that lies wholly after cell 0 gets one code; a full window
  // records its fault and the next one is still tried.
  void finestre_prima_dell_inizio(int32_t i) {
    for (const finestra_codice& f : finestre) {
      if (i <= f.lontana) continue;
      const int32_t candidate[] = {i - f.vicina, i - f.vicina - 1, i - f.lontana};
      bool riempita = false;
      for (int32_t x : candidate) {
        if (libera(x)) {
          riempi(x);
          riempita = true;
          break;
        }
      }
      if (!riempita) segnala(errore_codice_finestra, i);
    }
  }

  // Walks from the start to the slow-down's end cell, placing a code every 8
  // cells when con_codici (one cell earlier or later where the cell is taken;
  // the count goes on from the cell filled). After a fault the count has
  // passed 8 and no further code is placed. Returns the end cell, or -1 when
  // the grid ends first: the walk then stops at ultima_cella, never reading
  // past it, and records fault 13 there, since the slow-down has no end.
  int32_t attraversa(int32_t i, bool con_codici) {
    int32_t k = 0;
    int32_t n = i;
    for (;;) {
      ++n;
      ++k;
      if (con_codici && k == passo_codici) {
        if (libera(n)) {
          riempi(n);
          k = 0;
        } else if (libera(n - 1)) {
          riempi(n - 1);
          k = 1;
        } else if (n + 1 <= u_ && libera(n + 1)) {
          riempi(n + 1);
          k = -1;
        } else {
          segnala(errore_codice_attraversamento, n);
        }
      }
      if (c(n).tipo == tipo_fine_rallentamento) return n;
      if (n >= u_) {
        segnala(errore_codice_attraversamento, n);
        return -1;
      }
    }
  }

  // The first signal within 12 cells from the end gets a code just before
  // it. Cells past ultima_cella are not looked at: the grid's end is the end
  // of the look-ahead, not a fault.
  void segnale_dopo_la_fine(int32_t fine) {
    int32_t p = 0;
    for (int32_t x = fine; x <= fine + avanzamento_fine && x <= u_; ++x) {
      if (c(x).tipo == tipo_segnale) {
        p = x - 1;
        break;
      }
    }
    if (p <= 0) return;
    if (libera(p)) {
      riempi(p);
    } else if (libera(p - 1)) {
      riempi(p - 1);
    } else {
      segnala(errore_codice_attraversamento, fine);
    }
  }

  modello& m_;
  const int32_t u_;
};

}  // namespace

void completa_codici(modello& m) {
  if (!griglia_dimensionata(m)) return;
  passata(m).esegui();
}
