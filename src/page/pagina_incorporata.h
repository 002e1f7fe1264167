// The parts of the viewer page, read into the program when it is built (see
// src/page/vista/incorpora.cmake): nothing is fetched when the page is written
// or opened.
#pragma once

#include <string_view>

// The charting library's minified files, in the order they must load.
std::string_view pagina_libreria();
// src/page/vista/pagina.html, with its marks @TITOLO@, @STILE@, @DATI@,
// @LIBRERIA@ and @PAGINA@.
std::string_view pagina_modello();
// src/page/vista/pagina.css and src/page/vista/pagina.js.
std::string_view pagina_stile();
std::string_view pagina_script();
