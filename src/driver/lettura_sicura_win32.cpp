// The Windows side of the file layer's reads (see lettura_sicura.h): a name
// Windows keeps for a device is refused before anything is opened, the file
// is opened sharing everything (an editor may keep it open), and what the
// handle names is checked before a byte is read.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "driver/lettura_sicura.h"
#include "driver/nomi_file.h"
#include "driver/sistema_win32.h"

namespace {

long lettura_di_sistema(int fd, void* dati, unsigned long n) {
  return ::_read(fd, dati, static_cast<unsigned>(std::min<unsigned long>(n, 1u << 30)));
}

funzione_lettura chiamata_lettura = lettura_di_sistema;

bool assenza(DWORD codice) {
  return codice == ERROR_FILE_NOT_FOUND || codice == ERROR_PATH_NOT_FOUND ||
         codice == ERROR_INVALID_NAME || codice == ERROR_BAD_NETPATH;
}

// The POSIX side's words where the two systems mean the same.
file_letto errore_di_sistema(const std::string& nome, DWORD codice) {
  if (assenza(codice)) return file_letto::assente(nome + ": " + std::strerror(ENOENT));
  if (codice == ERROR_ACCESS_DENIED)
    return file_letto::fallito(nome + ": " + std::strerror(EACCES));
  return file_letto::fallito(nome + ": " + motivo_sistema(codice));
}

file_letto non_regolare(const std::string& nome, const char* natura) {
  return file_letto::fallito(nome + ": is " + natura);
}

file_letto troppo_grande(const std::string& nome, const limite_lettura& limite) {
  return file_letto::fallito(nome + ": over " + std::to_string(limite.byte) + " bytes, the most " +
                             limite.genere + " can hold");
}

// What a handle names, in the POSIX side's words; null for a file on disk.
const char* natura(HANDLE h) {
  switch (::GetFileType(h)) {
    case FILE_TYPE_DISK:
      return nullptr;
    case FILE_TYPE_CHAR:
      return "a character device";
    case FILE_TYPE_PIPE:
      return "a FIFO";
    default:
      return "an object of an unknown kind";
  }
}

}  // namespace

void imposta_lettura(funzione_lettura f) {
  chiamata_lettura = f != nullptr ? f : lettura_di_sistema;
}

file_letto leggi_limitato(const std::filesystem::path& percorso, const limite_lettura& limite) {
  const std::string nome = nome_di(percorso);
  // A device is never opened at all.
  if (!dispositivo_riservato(nome_di(percorso.filename())).empty())
    return non_regolare(nome, "a character device");
  const DWORD attributi = ::GetFileAttributesW(percorso.c_str());
  if (attributi == INVALID_FILE_ATTRIBUTES) return errore_di_sistema(nome, ::GetLastError());
  if (attributi & FILE_ATTRIBUTE_DIRECTORY) return non_regolare(nome, "a directory");

  HANDLE h = INVALID_HANDLE_VALUE;
  const auto fine = std::chrono::steady_clock::now() + attesa_file_trattenuto;
  for (;;) {
    h = ::CreateFileW(percorso.c_str(), GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) break;
    const DWORD codice = ::GetLastError();
    if (codice != ERROR_SHARING_VIOLATION && codice != ERROR_LOCK_VIOLATION)
      return errore_di_sistema(nome, codice);
    if (std::chrono::steady_clock::now() >= fine)
      return file_letto::fallito(messaggio_trattenuto(nome, "not read"));
    std::this_thread::sleep_for(pausa_file_trattenuto);
  }
  if (const char* n = natura(h)) {
    ::CloseHandle(h);
    return non_regolare(nome, n);
  }
  LARGE_INTEGER dimensione{};
  if (!::GetFileSizeEx(h, &dimensione)) {
    const DWORD codice = ::GetLastError();
    ::CloseHandle(h);
    return errore_di_sistema(nome, codice);
  }
  if (static_cast<uint64_t>(dimensione.QuadPart) > limite.byte) {
    ::CloseHandle(h);
    return troppo_grande(nome, limite);
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(h);
    return file_letto::fallito(nome + ": " + std::strerror(errno));
  }
  struct chiusura {
    int fd;
    ~chiusura() { ::_close(fd); }
  } chiudi{fd};

  // One byte more than the size says, to see a file that grows while it is
  // read.
  std::string byte(static_cast<size_t>(dimensione.QuadPart) + 1, '\0');
  size_t letti = 0;
  for (;;) {
    if (letti == byte.size()) {
      if (letti > limite.byte) return troppo_grande(nome, limite);
      byte.resize(static_cast<size_t>(std::min<uint64_t>(2 * byte.size(), limite.byte + 1)));
    }
    const long n = chiamata_lettura(fd, byte.data() + letti, byte.size() - letti);
    if (n < 0) {
      if (errno == EINTR) continue;
      return file_letto::fallito(nome + ": " + std::strerror(errno));
    }
    if (n == 0) break;
    letti += static_cast<size_t>(n);
    if (letti > limite.byte) return troppo_grande(nome, limite);
  }
  byte.resize(letti);
  return file_letto::letto(std::move(byte));
}
