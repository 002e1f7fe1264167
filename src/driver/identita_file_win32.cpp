// The Windows side of identita_file.h: the volume's serial number and the
// file's index, read from a handle that asks for no access and shares
// everything, so a file another program holds is told too. A directory is
// opened with backup semantics; a link is followed, as stat follows it.
#include "driver/identita_file.h"
#include "driver/sistema_win32.h"

identita_letta identita_di_file(const std::filesystem::path& percorso) {
  HANDLE h =
      ::CreateFileW(percorso.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD codice = ::GetLastError();
    return {std::nullopt, codice == ERROR_FILE_NOT_FOUND || codice == ERROR_PATH_NOT_FOUND};
  }
  BY_HANDLE_FILE_INFORMATION i{};
  const bool letto = ::GetFileInformationByHandle(h, &i) != 0;
  ::CloseHandle(h);
  if (!letto) return {std::nullopt, false};
  return {identita_file{i.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(i.nFileIndexHigh) << 32) | i.nFileIndexLow},
          false};
}
