/*
 * Maps raw codes to the labels that the dump, the drawings and the viewer show. nome_tipo_cella is
 * a plain switch over the cell type constants. ruolo_voce decides a record's use first by its
 * index and then, for the records left over, by its content, using numeri_nulli and voce_vuota.
 */
#include "nomi_tipi.h"

const char* nome_tipo_cella(uint8_t tipo) {
  switch (tipo) {
    case tipo_vuoto:
      return "no object";
    case tipo_segnale:
      return "signal";
    case tipo_fine_rallentamento:
      return "slow-down end";
    case tipo_inizio_rallentamento:
      return "slow-down start";
    case tipo_avviso_rallentamento:
      return "slow-down warning board";
    case tipo_preavviso_rallentamento:
      return "slow-down pre-warning cell";
    case tipo_indicatori_v_max:
      return "maximum-speed indicator boards";
    case tipo_fermata:
      return "station stop cell";
    case tipo_montagna:
      return "scenery marker";
    case tipo_codice:
      return "code point";
    case tipo_codice_nullo:
      return "code point without a code value";
    case tipo_cartello:
      return "name board";
    default:
      return "unknown type";
  }
}

namespace {

// Every numeric field is checked but the name is not, so a record holding only a name passes this
// test.
bool numeri_nulli(const voce& v) {
  return v.tipo == 0 && v.inizio == 0 && v.fine == 0 && v.posizione == 0 && v.tps == 0 &&
         v.d2_a == 0 && v.d3_a == 0 && v.d1_b == 0 && v.d2_b == 0 && v.d3_b == 0 && v.rap == 0 &&
         v.ac == 0 && v.mar == 0 && v.tab == 0 && v.orario == 0;
}

}  // namespace

bool voce_vuota(const voce& v) {
  return numeri_nulli(v) && v.nome.empty();
}

// Fixed indices are tested before content, so an empty record in a fixed slot keeps its fixed
// role.
const char* ruolo_voce(int k, const voce& v) {
  if (k == 0) return "unused";
  if (k >= voce_progressiva_tre && k <= voce_progressiva_uno) {
    return "kilometric-progressive change";
  }
  if (k == voce_percorso) return "route";
  if (k == voce_scenario) return "scenario";
  if (k == voce_treno) return "train";
  // This must come before the numeri_nulli test, because an empty record also has all numbers at
  // zero and would otherwise be taken for a board text.
  if (voce_vuota(v)) return "empty";
  if (numeri_nulli(v)) return "name board text";
  return "station";
}
