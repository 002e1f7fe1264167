#include "model/arrotonda.h"

#include <cfenv>
#include <cmath>

int64_t piu_vicino(double q) {
  if (std::isnan(q)) return 0;
  if (q >= 9.0e18) return INT64_C(9000000000000000000);
  if (q <= -9.0e18) return -INT64_C(9000000000000000000);
  // nearbyint follows the current rounding mode, which is to-nearest-even
  // unless somebody changed it; make it explicit.
  const int modo = std::fegetround();
  if (modo != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(q);
  if (modo != FE_TONEAREST) std::fesetround(modo);
  return static_cast<int64_t>(r);
}
