#include "output/codifica.h"

#include <bit>
#include <utility>

void codifica::metti_senza_segno(uint64_t v, int n) {
  // One append per field, not per byte: the plan of a long route has
  // millions of fields.
  char byte[8];
  for (int i = 0; i < n; ++i) byte[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  byte_.append(byte, static_cast<size_t>(n));
}

void codifica::metti_integer(int16_t v) {
  metti_senza_segno(static_cast<uint16_t>(v), 2);
}

void codifica::metti_long(int32_t v) {
  metti_senza_segno(static_cast<uint32_t>(v), 4);
}

void codifica::metti_double(double v) {
  metti_senza_segno(std::bit_cast<uint64_t>(v), 8);
}

void codifica::metti_string(std::string_view testo) {
  if (testo.size() > 0xFFFF) testo = testo.substr(0, 0xFFFF);
  metti_senza_segno(testo.size(), 2);
  byte_.append(testo);
}
