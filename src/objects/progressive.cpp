#include "objects/progressive.h"

#include <algorithm>
#include <array>

#include "compiler/progressive_ordina.h"
#include "decompiler/ricostruzione.h"

// The three changes as lines "uno", "due", "tre" that the ordering puts into
// records 83, 82, 81: tried in every order, the records' own first.
void oggetto_progressive::ricostruisci(ricostruzione& r) {
  const tabella_voci& tab = r.tab;
  // The changes of records 81, 82, 83: position, value as the line gives
  // it, flag.
  std::array<std::array<int32_t, 3>, 3> lette;
  for (int k = 0; k < 3; ++k) {
    const voce& v = tab[static_cast<size_t>(voce_progressiva_tre + k)];
    lette[static_cast<size_t>(k)] = {v.inizio, v.posizione == 1 ? v.fine - 100 : v.fine,
                                     v.posizione};
  }
  std::array<int, 3> ordine = {0, 1, 2};  // which record's change each of tre, due, uno is
  do {
    modello m;
    for (int k = 0; k < 3; ++k) {
      const std::array<int32_t, 3>& p = lette[static_cast<size_t>(ordine[static_cast<size_t>(k)])];
      voce& v = m.tabella[static_cast<size_t>(voce_progressiva_tre + k)];
      v.inizio = p[0];
      v.fine = p[1];
      v.posizione = p[2];
    }
    progressive_ordina(m);
    bool uguali = true;
    for (int k = 0; k < 3; ++k) {
      const voce& a = m.tabella[static_cast<size_t>(voce_progressiva_tre + k)];
      const voce& b = tab[static_cast<size_t>(voce_progressiva_tre + k)];
      uguali = uguali && a.inizio == b.inizio && a.fine == b.fine && a.posizione == b.posizione;
    }
    if (uguali) {
      // The first, second and third lines, which go to records 83, 82, 81.
      for (int k = 0; k < 3; ++k) {
        const std::array<int32_t, 3>& p =
            lette[static_cast<size_t>(ordine[static_cast<size_t>(2 - k)])];
        r.aggiungi(righe[static_cast<size_t>(k)], {p[0], p[1], p[2]});
      }
      return;
    }
  } while (std::next_permutation(ordine.begin(), ordine.end()));
  rifiuta_voce(voce_progressiva_tre,
               "records 81 to 83 are not three kilometric-progressive changes in the order the "
               "build puts them (descending positions)");
}

// The axis keeps the route's own metres.
void oggetto_progressive::descrivi(const scenario_compilato&, const std::vector<stazione_scenario>&,
                                   std::vector<oggetto_descritto>&) {}
