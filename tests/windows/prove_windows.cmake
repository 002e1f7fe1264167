# The Windows build's tests, run under Wine by CTest (tests/windows/con_wine.sh
# is the emulator: a Wine prefix in the build directory, Wine's own messages
# off). GoogleTest is built from its sources: the build machine's library
# cannot be linked into a Windows program.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_SOURCE_DIR}/tests/windows/con_wine.sh
                                  ${CMAKE_BINARY_DIR}/wine)
enable_testing()

# The tests that touch no POSIX call, and those of the Windows side. Left
# out, because they exercise the POSIX side or its tools (mkdtemp, fork,
# /proc, signals, X, the programs started as processes): the rest of
# tests/driver and tests/tools; the window's console choice (setenv,
# death tests) is tested in the Linux build.
set(prove_portabili
    compiler/codici_gara compiler/completamento compiler/descrizione_testi
    compiler/lettore_campi compiler/lettore_linea compiler/lettore_treno compiler/lettura_testo
    compiler/memo_cartello compiler/memo_celle_stazione compiler/memo_gradini
    compiler/memo_indicatori_v_max compiler/memo_montagna compiler/memo_pendenza
    compiler/memo_punto_codice compiler/memo_rallentamento compiler/memo_segnale
    compiler/memo_tracciato compiler/memorizza_dati compiler/minimo compiler/parole_chiave
    compiler/posa_celle compiler/progressive_ordina decompiler/decompila
    decompiler/proprieta_decompila decompiler/rifiuti_decompila driver/compila_scenario
    driver/descrizione_guasto driver/errore driver/nomi_file driver/nomi_windows model/campi
    model/modello output/codifica output/file_binari output/file_uscita output/lettura_binari
    sources/dati_linea sources/dati_note sources/dati_rallentamenti sources/dati_scheda
    sources/dati_treno sources/tabella_righe sources/testo_cp1252 tools/oggetti_scenario
    tools/riga_guasto)
list(TRANSFORM prove_portabili REPLACE "(.+)" "${CMAKE_SOURCE_DIR}/tests/\\1_test.cpp")
file(GLOB prove_win32 CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/windows/*_test.cpp)
add_executable(prove_windows ${prove_portabili} ${prove_win32}
                             ${CMAKE_SOURCE_DIR}/tests/support/scenario_casuale.cpp)
target_include_directories(prove_windows PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(prove_windows PRIVATE scenario_core scenario_strumento gtest gmock
                      gtest_main)
add_test(NAME prove_windows COMMAND prove_windows)

# The window and the error box on their own, for the screenshot test: the
# window shown, then the box of error 1250; the status is the box's.
add_executable(finestra_prova ${CMAKE_SOURCE_DIR}/tests/windows/finestra_prova.cpp)
target_link_libraries(finestra_prova PRIVATE scenario_core)
# Holds a file open without sharing it, as the simulator holds its files.
add_executable(tieni_file ${CMAKE_SOURCE_DIR}/tests/windows/tieni_file.cpp)
target_link_options(tieni_file PRIVATE -municode)
set_tests_properties(prove_windows PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
