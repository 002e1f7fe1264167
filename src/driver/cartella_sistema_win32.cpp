// The Windows side of cartella_sistema.h: wide-character calls throughout,
// so a name with any letters is found and renamed whole.
#include <algorithm>

#include "driver/cartella_sistema.h"
#include "driver/sistema_win32.h"

// Skips directories, reparse points (symbolic links and junctions among them) and devices, turns
// each wide name into UTF-8, then sorts by byte order; a directory that cannot be listed gives an
// empty list.
std::vector<std::string> file_regolari(const std::filesystem::path& cartella) {
  std::vector<std::string> r;
  const std::filesystem::path dove = cartella.empty() ? "." : cartella;
  WIN32_FIND_DATAW voce;
  HANDLE ricerca = ::FindFirstFileW((dove / L"*").c_str(), &voce);
  if (ricerca == INVALID_HANDLE_VALUE) return r;
  do {
    if (voce.dwFileAttributes &
        (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
      continue;
    r.push_back(in_utf8(voce.cFileName));
  } while (::FindNextFileW(ricerca, &voce));
  ::FindClose(ricerca);
  std::sort(r.begin(), r.end());
  return r;
}

std::string rinomina_su(const std::filesystem::path& da, const std::filesystem::path& a) {
  // REPLACE_EXISTING lets the move overwrite `a`, and WRITE_THROUGH makes the call return only
  // once the move has been flushed to disk.
  if (::MoveFileExW(da.c_str(), a.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return "";
  const DWORD codice = ::GetLastError();
  // A code that trattenuto accepts gets a fixed message instead of the system's reason.
  if (trattenuto(codice)) return "another program holds the file open";
  return motivo_sistema(codice);
}

bool rimuovi_file(const std::filesystem::path& percorso) {
  return ::DeleteFileW(percorso.c_str()) != 0;
}
