/*
 * Joins a table's lines, up to the end marker or the first null, each converted to Windows-1252
 * and ended with CR LF.
 */
#include "sources/tabella_righe.h"

#include <cstring>

#include "sources/testo_cp1252.h"

std::string testo_da_righe(const tabella_righe& righe) {
  std::string testo;
  for (const char* riga : righe) {
    if (riga == nullptr || std::strcmp(riga, fine_tabella) == 0) break;
    testo += in_cp1252(riga);
    testo += "\r\n";
  }
  return testo;
}
