// Every conversion of a computed value to a whole number in the compiler goes
// through here: nearest integer, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4), as the simulator's own tables were built.
#pragma once

#include <cstdint>

// Nearest whole number to q, halves to even. Values beyond the 64-bit range
// (and NaN) are clamped so that callers never meet undefined behaviour; the
// compiler checks its own ranges after the conversion.
int64_t piu_vicino(double q);
