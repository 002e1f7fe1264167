// Where a position of a text lands, for the editor's hover and hints: its
// cell by the row's placement rule and its kilometre, the route metre moved
// by the line text's kilometric-progressive changes (each adds its value,
// and 100 more with flag 1, from its position on).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lsp/campi_testo.h"

struct cambio_chilometrico {
  int64_t posizione = 0;
  int64_t scarto = 0;
};

// The changes the line text's rows give, by position.
std::vector<cambio_chilometrico> cambi_chilometrici(const testo_posto& linea);

// "km 104.750" for route metre p.
std::string chilometro(int64_t p, const std::vector<cambio_chilometrico>& cambi);

// The row's position, when its first field is one and was read.
std::optional<int64_t> posizione_riga(const riga_posta& r);

// The cell the row's position lands in by its placement rule (an object's,
// a point's, a step's or a stretch's first); nothing for the other rules.
std::optional<int64_t> cella_riga(const riga_posta& r);

// The values of the row as read (a text field's as 0), for posa_valori.
std::vector<int64_t> valori_letti(const riga_posta& r);
// The row's fields joined into one line, as the reader would read it.
std::string linea_della_riga(const riga_posta& r);
