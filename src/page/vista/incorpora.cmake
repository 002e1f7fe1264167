# Writes the C++ file that holds the viewer page's parts as byte arrays: the
# charting library's minified files in load order, and the page's template,
# styles and script. Run by the build (cmake -P) whenever one of them changes.
#   -DUSCITA=file.cpp -DLIBRERIA=a.js|b.js|... -DMODELLO= -DSTILE= -DSCRIPT=
cmake_minimum_required(VERSION 3.20)

function(array nome testo_hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," corpo "${testo_hex}")
  string(LENGTH "${testo_hex}" cifre)
  math(EXPR byte "${cifre} / 2")
  file(APPEND ${USCITA}.tmp "constexpr char ${nome}[] = {${corpo}'\\0'};\n")
  file(APPEND ${USCITA}.tmp "constexpr size_t ${nome}_byte = ${byte};\n")
endfunction()

file(WRITE ${USCITA}.tmp "// Written by src/page/vista/incorpora.cmake at build time.\n")
file(APPEND ${USCITA}.tmp "#include \"page/pagina_incorporata.h\"\n\n#include <cstddef>\n\nnamespace {\n")

string(REPLACE "|" ";" file_libreria "${LIBRERIA}")
set(libreria "")
foreach(f ${file_libreria})
  file(READ ${f} parte)
  # The page holds the library inside a script element.
  string(FIND "${parte}" "</script" dentro)
  if(NOT dentro EQUAL -1)
    message(FATAL_ERROR "${f} holds \"</script\" and cannot go inline into the page")
  endif()
  file(READ ${f} hex HEX)
  string(APPEND libreria "${hex}0a")
endforeach()
array(libreria "${libreria}")
foreach(parte MODELLO STILE SCRIPT)
  file(READ ${${parte}} hex HEX)
  string(TOLOWER ${parte} nome)
  array(${nome} "${hex}")
endforeach()

file(APPEND ${USCITA}.tmp "\n}  // namespace\n\n")
foreach(nome libreria modello stile script)
  file(APPEND ${USCITA}.tmp
       "std::string_view pagina_${nome}() {\n  return {${nome}, ${nome}_byte};\n}\n")
endforeach()
file(RENAME ${USCITA}.tmp ${USCITA})
