/*
 * Groups the cells in one pass: each cell extends the last stretch when stessi_gradini matches
 * that stretch's first cell, and otherwise starts a new stretch.
 */
#include "riassunto_celle.h"

std::vector<tratto_uguale> tratti_uguali(const std::vector<cella>& celle) {
  std::vector<tratto_uguale> r;
  for (size_t i = 0; i < celle.size(); ++i) {
    if (!r.empty() && stessi_gradini(r.back().gradini, celle[i])) {
      r.back().ultima = static_cast<int32_t>(i);
      continue;
    }
    r.push_back({static_cast<int32_t>(i), static_cast<int32_t>(i), celle[i]});
  }
  return r;
}
