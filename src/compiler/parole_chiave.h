// Keyword tests of the two readers: an entry is recognised by a keyword
// standing anywhere in its token, never by equality. Some tests respect
// letter case, most ignore it; case is folded for the letters A to Z only,
// which is all the keywords are made of.
#pragma once

#include <string_view>

// Whether `parola` stands in `testo`, letter case respected.
bool contiene(std::string_view testo, std::string_view parola);

// Whether `parola` stands in `testo`, letter case ignored.
bool contiene_senza_maiuscole(std::string_view testo, std::string_view parola);
