/*
 * Lays a slow-down. Every cell of the board, start and end is checked before any is written, so
 * those refusals write nothing. The pre-warning cells are checked and written last.
 */
#include "compiler/memo_rallentamento.h"

#include "compiler/ascolto_lettura.h"
#include "compiler/posa_celle.h"
#include "model/codici_errore.h"

std::optional<guasto> memo_rallentamento(modello& m, int32_t x, int32_t& v, int32_t& l,
                                         int32_t& f_tt, int32_t f_ta, int32_t& d_v) {
  const bool con_avviso = x > inizio_con_avviso;
  // Computed always, but checked and written only when the slow-down has a board.
  const int64_t a = indice_cella(int64_t{x} - distanza_avviso, 1.0);
  if (con_avviso) {
    if (!cella_disponibile(m, a)) return guasto_cella(m, errore_avviso_occupato, x, a);
  } else {
    // A slow-down without a board never gets pre-warning cells.
    f_ta = 0;
  }
  const int64_t s = indice_cella(x, 1.0);
  if (!cella_disponibile(m, s)) return guasto_cella(m, errore_inizio_occupato, x, s);
  // An end that falls past the grid is refused like a taken end cell.
  const int64_t e = indice_cella(int64_t{x} + l, 1.0);
  if (!cella_disponibile(m, e)) return guasto_cella(m, errore_fine_occupata, x, e);

  cella& fine = scrivi_cella(m, e);
  fine.tipo = tipo_fine_rallentamento;
  // With d_v 0, valore_2 keeps what the cell held; the same holds for the start and the board.
  if (d_v != 0) fine.valore_2 = bassi_16(d_v);
  cella& inizio = scrivi_cella(m, s);
  inizio.tipo = tipo_inizio_rallentamento;
  if (d_v != 0) inizio.valore_2 = bassi_16(d_v);
  if (con_avviso) {
    cella& avviso = scrivi_cella(m, a);
    avviso.tipo = tipo_avviso_rallentamento;
    if (d_v != 0) avviso.valore_2 = bassi_16(d_v);
    avviso.valore_1 = bassi_16(v);
  }
  inizio.valore_1 = bassi_16(v);
  fine.valore_1 = bassi_16(v);
  inizio.valore_3 = bassi_16(f_tt);
  fine.valore_3 = bassi_16(f_tt);

  if (f_ta == 0) return std::nullopt;
  // The four cells just before the warning board; with x beyond 1500 m the
  // lowest of them is cell 3 or above.
  const int64_t w = indice_cella(int64_t{x} - distanza_avviso, 0.0);
  for (int k = 0; k < celle_preavviso; ++k) {
    // All four cells are checked before any is written: a refusal here writes no pre-warning cell.
    if (!cella_disponibile(m, w - k)) return guasto_cella(m, errore_preavviso_occupato, x, w - k);
  }
  for (int k = 0; k < celle_preavviso; ++k) {
    cella& c = scrivi_cella(m, w - k);
    c.tipo = tipo_preavviso_rallentamento;
    // Numbered from the board outward, 1 nearest to it.
    c.valore_1 = static_cast<int16_t>(k + 1);
    if (d_v != 0) c.valore_2 = static_cast<int16_t>(k + 1);
  }
  return std::nullopt;
}
