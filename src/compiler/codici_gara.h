// The integrity markers and codes stamped into the model just before the
// binary files are written: marker 610 and the weighted code in record 85 of
// the table (".sim"), marker 5121 and the plain code in cell 1 (".dat").
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/campi.h"
#include "model/modello.h"

// Both codes are sums over the first 25 characters of the work string: the
// train number (record 86) followed by the scenario name (record 85), lower
// case, then the filler "zzyyxxwwvvuuttssrrqqppoonn". The work string is left
// in riga_letta.

// The plain sum of the character codes.
int16_t codice_gara_og(modello& m);

// The sum of each character code times its position, counted from 1.
int32_t codice_gara_st(modello& m);

// Checks that each slot is empty and stamps it, in the fixed order. Returns
// 0, or the error number that stopped it: 1250 (a marker slot was not
// empty, nothing stamped) or 1251 (a code slot was not empty, the markers
// stamped). Neither shows nor ends anything: the build does. Needs a sized
// grid.
int32_t timbra_codici_gara(modello& m);
