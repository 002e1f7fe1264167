// What the reference of the texts says of one keyword row and its fields, in
// words: how a row is recognised, a field's width, range, meaning and
// destination, the faults a row can raise and where a row's position lands,
// worked out by the compiler's own rules. The reference (docs/testi.md) and
// the language server's hover and hints say them alike from here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/descrizione_testi.h"

// A number as a person writes it: no trailing zeros after the point.
std::string numero_scritto(double v);
// "cell 12 (metres 600 to 649)", as the reference words it.
std::string cella_con_metri(int64_t i);
// The text with '|' escaped, for a Markdown table cell.
std::string in_tabella(std::string_view t);

// "Long", "Integer", "Byte", "text".
std::string larghezza_testo(larghezza l);
// "0 to 1000000, a multiple of 50", "any", "0 or more"; "" for a text field.
std::string intervallo_testo(const descrizione_campo& c);
// "record 3, `fine`", "cell field `valore_1`"; "" when it lands nowhere.
std::string destinazione_testo(const destinazione& d);
// The field's meaning, or that the formats leave it to the simulator.
std::string significato_testo(const descrizione_campo& c);
// "a field that holds \"pendenza\", in lower case (letter case counts)".
std::string parole_testo(const descrizione_riga& r);
// "15: ...; 17: ...": the row's faults with their meanings.
std::string guasti_testo(const descrizione_riga& r);

// The values of the row `r` in the line `riga` (its keyword first), read as
// the row reads them: a number field's leading number, 0 for a text field.
std::vector<int64_t> valori_riga(const descrizione_riga& r, std::string_view riga);

// Where the row `r` of text `d` lands with the values `v` of the line
// `riga`, worked out by the compiler's own rules, one sentence about
// `soggetto` ("The example", "This line"); "" for a row that places nothing
// or too few values.
std::string posa_valori(const descrizione_testo& d, const descrizione_riga& r,
                        const std::vector<int64_t>& v, std::string_view riga,
                        std::string_view soggetto);
