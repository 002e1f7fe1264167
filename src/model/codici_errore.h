// The fault codes the compiler and the completion pass record in the model,
// and the one table of what each means.
#pragma once

#include <cstdint>

// Codes of the integrity step, shown in the error box.
inline constexpr int32_t errore_marcatore_occupato = 1250;
inline constexpr int32_t errore_codice_occupato = 1251;

// A code chosen here for a line text with more name boards than the table
// can hold beside at least one station record: the board that would take
// record 1 is refused, with its position.
inline constexpr int32_t errore_troppi_cartelli = 104;

// What a code means, in one line; "unknown fault code" for a code not in the
// table.
const char* significato_codice(int32_t codice);

// Whether the code records a position in metres with it.
bool codice_con_posizione(int32_t codice);
