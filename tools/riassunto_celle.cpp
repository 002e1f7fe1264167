#include "riassunto_celle.h"

bool cella_piena(const cella& c) {
  return c.tipo != 0 || c.valore_1 != 0 || c.valore_2 != 0 || c.valore_3 != 0 || c.valore_4 != 0 ||
         c.tempo != 0 || c.marca != 0;
}

std::vector<tratto_uguale> tratti_uguali(const std::vector<cella>& celle) {
  std::vector<tratto_uguale> r;
  for (size_t i = 0; i < celle.size(); ++i) {
    const cella& c = celle[i];
    if (!r.empty()) {
      tratto_uguale& t = r.back();
      if (t.ambiente == c.ambiente && t.velocita == c.velocita && t.pendenza == c.pendenza &&
          t.aderenza == c.aderenza) {
        t.ultima = static_cast<int32_t>(i);
        continue;
      }
    }
    r.push_back({static_cast<int32_t>(i), static_cast<int32_t>(i), c.ambiente, c.velocita,
                 c.pendenza, c.aderenza});
  }
  return r;
}
