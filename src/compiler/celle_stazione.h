// The cells a station marks: its stop cell, the last cell of its area, and
// the four approach markers before it.
#pragma once

#include <cstdint>

#include "model/modello.h"

enum class esito_celle_stazione {
  posate,             // written (or nothing to write: a kind without a stop cell)
  fine_troppo_bassa,  // the stop cell would lie at or before cell 1
  fuori_griglia,      // the stop cell would lie past ultima_cella
};

// For a station whose kind has a stop cell (kinds below 25, tipi_stazione)
// and whose area ends at `fine` metres: the approach markers 81 to 84 where
// its kind has them (not kinds 5 and 6), then the stop cell of type 10
// holding the record number, whatever the cell held before. Kinds 25 and
// above mark nothing. When the stop cell would fall outside the grid
// nothing is written.
esito_celle_stazione memo_celle_stazione(modello& m, int32_t numero_voce, uint8_t tipo,
                                         int32_t fine);
