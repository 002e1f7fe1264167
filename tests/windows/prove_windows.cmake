# The Windows build's tests, run under Wine by CTest (tests/windows/con_wine.sh
# is the emulator: a Wine prefix in the build directory, Wine's own messages
# off). GoogleTest is built from its sources: the build machine's library
# cannot be linked into a Windows program.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_SOURCE_DIR}/tests/windows/con_wine.sh
                                  ${CMAKE_BINARY_DIR}/wine)
enable_testing()

# The tests of what each system does its own way: the Windows side's own
# (tests/windows/), the names Windows keeps, the conversion to Windows-1252
# (its Windows side is a table of its own), and, through the whole build, the
# compiled files and the decompiler beside the texts; the compiler's logic
# is the same code on both systems, tested in the Linux build and, end to
# end, by the carried run compared byte for byte with the Linux build's. The
# other driver and tool tests exercise the POSIX side (mkdtemp, fork, /proc,
# signals, X, the programs started as processes) and stay in the Linux
# build.
set(prove_portabili
    compiler/compila_scenario driver/errore driver/nomi_file driver/nomi_windows
    output/file_binari sources/testo_cp1252 decompiler/decompila check/riga_guasto)
list(TRANSFORM prove_portabili REPLACE "(.+)" "${CMAKE_SOURCE_DIR}/tests/\\1_test.cpp")
file(GLOB prove_win32 CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/windows/*_test.cpp)
add_executable(prove_windows ${prove_portabili} ${prove_win32})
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
