// One line of a text compiled alone by the program's own compiler: what an
// entry does by itself, for the strict check (which fault it raises) and
// for the reference of the formats (where its example lands).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compiler/descrizione_testi.h"
#include "model/modello.h"

// The line text's row that sizes the grid: the route length.
const descrizione_riga& riga_griglia();

// Compiles texts that hold nothing but `riga`, put in section `sezione` of
// the text `d` describes, and a route length of `lunghezza` (left out when
// `riga` is itself the route length); the plan is built with `con_piano`.
// Returns the model as the compiler left it.
modello compila_riga(const descrizione_testo& d, size_t sezione, std::string_view riga,
                     int32_t lunghezza, bool con_piano);
