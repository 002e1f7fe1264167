// The route plan: the plane position of every metre, built only when the
// build flag j is non-zero. Each metre repeats the previous metre's step;
// in a curve the step is turned a little every metre. The plan keeps the
// stretches laid (model/piano.h); the metres are computed as it is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/modello.h"

// The highest metre a curve may reach while it is applied.
inline constexpr int32_t ultimo_metro_curve = 1000000;

// Where metre x lies when laid from the two metres before it, turned by k (0
// on a straight), in a plan that holds every element.
inline punto_piano passo_piano(const tracciato_piano& t, int32_t x, double k) {
  return passo_piano({t.valore(x - 2, 0), t.valore(x - 2, 1)},
                     {t.valore(x - 1, 0), t.valore(x - 1, 1)}, k);
}

// The first two points, (0, 0) and (0, 1), as small integers. The plan must
// exist.
void inizia_tracciato(modello& m);

// A curve of `lunghezza` metres after metre `inizio`; `parola` is its token,
// carrying the radius class (the first of the digits of classi_curva found,
// tested in their order) and the side ("s" in any case: to the left). The straight
// metres from the cursor up to `inizio` are laid first, then the curve's,
// moving the cursor on. A curve running past the plan's last metre turns the
// metres up to it and no further. Refused (errore_curva) when the token has
// no class digit, with nothing laid, or when the cursor passes
// ultimo_metro_curve, the metres up to it laid.
[[nodiscard]] std::optional<guasto> memo_curva(modello& m, int32_t& cursore, int32_t inizio,
                                               int32_t lunghezza, std::string_view parola);

// Straight metres from the cursor up to lunghezza_estesa - 2; the last two
// metres stay empty.
void completa_tracciato(modello& m, int32_t& cursore);
