// The one way every file of a run is written. The new content goes to a
// temporary file in the same directory, which is then renamed over the
// target: the old file is replaced whole (also when it was longer), and a
// write that fails half-way leaves the old file as it was and no temporary
// file behind.
#pragma once

#include <filesystem>
#include <string_view>

#include "driver/esito.h"

esito scrivi_file(const std::filesystem::path& percorso, std::string_view contenuto);

// Test seam: the call that writes bytes to a file descriptor, so a test can
// make a write fail half-way. nullptr restores the system's write.
using funzione_scrittura = long (*)(int fd, const void* dati, unsigned long n);
void imposta_scrittura(funzione_scrittura f);
