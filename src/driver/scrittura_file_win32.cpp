// The Windows side of the file layer's writes (see scrittura_file.h): the
// temporary file is made with CreateFileW, given the old file's attributes
// (hidden, system, archive: what a user sets, as the POSIX side keeps the
// mode) and renamed over the target with MoveFileExW, which replaces it in
// one step. ReplaceFileW would keep the old file's security too, but it
// works through intermediate files that some implementations leave behind
// when the target is held. A target that another program holds open is
// waited for a little, then refused by name; a read-only one is refused at
// once.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "driver/insieme_in_corso.h"
#include "driver/nomi_file.h"
#include "driver/scrittura_file.h"
#include "driver/sistema_win32.h"

namespace {

long scrittura_di_sistema(int fd, const void* dati, unsigned long n) {
  // _write takes at most an int's worth.
  return ::_write(fd, dati, static_cast<unsigned>(std::min<unsigned long>(n, 1u << 30)));
}

funzione_scrittura scrittura = scrittura_di_sistema;

// The target refused as it stands, or empty.
std::string rifiuto(const std::filesystem::path& percorso, const std::string& nome) {
  if (const std::string m = motivo_nome_non_windows(nome_di(percorso.filename())); !m.empty())
    return nome + ": " + m + ": not written";
  const DWORD a = ::GetFileAttributesW(percorso.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return "";  // nothing there, or the create says why
  if (a & FILE_ATTRIBUTE_DIRECTORY) return nome + ": " + std::strerror(EISDIR);
  if (a & FILE_ATTRIBUTE_READONLY) return nome + ": the file is read-only: not replaced";
  return "";
}

// Whether another program has the file open without letting it be deleted.
bool tenuto_da_altri(const std::filesystem::path& percorso) {
  HANDLE h = ::CreateFileW(percorso.c_str(), DELETE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    ::CloseHandle(h);
    return false;
  }
  return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

// Repeats `passo` (a Win32 call, true on success) while the file is held by
// another program, for attesa_file_trattenuto at most; the last error code,
// or 0.
template <typename F>
DWORD con_attesa(F passo) {
  const auto fine = std::chrono::steady_clock::now() + attesa_file_trattenuto;
  for (;;) {
    if (passo()) return 0;
    const DWORD codice = ::GetLastError();
    if (!trattenuto(codice) || std::chrono::steady_clock::now() >= fine) return codice;
    std::this_thread::sleep_for(pausa_file_trattenuto);
  }
}

std::string fallimento(const std::filesystem::path& percorso, const std::string& nome, DWORD codice,
                       const char* cosa) {
  if (trattenuto(codice) && (codice != ERROR_ACCESS_DENIED || tenuto_da_altri(percorso)))
    return messaggio_trattenuto(nome, cosa);
  return nome + ": " + motivo_sistema(codice);
}

// The six letters or digits after ".tmp", as mkstemp gives them on POSIX, so
// that either side's leftovers are known by the same rule.
std::wstring sei_caratteri() {
  static std::minstd_rand generatore{std::random_device{}()};
  static constexpr wchar_t insieme[] =
      L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::wstring r;
  for (int i = 0; i < 6; ++i) r += insieme[generatore() % (std::size(insieme) - 1)];
  return r;
}

// Writes each piece it is given to the file, whole; after a failure it
// keeps the error and writes no more.
class scarico_file final : public destinazione_byte {
 public:
  explicit scarico_file(int fd) : fd_(fd) {}
  void ricevi(std::string_view pezzo) override {
    const char* dati = pezzo.data();
    size_t restano = pezzo.size();
    while (errore_ == 0 && restano > 0) {
      const long scritti = scrittura(fd_, dati, restano);
      if (scritti < 0) {
        if (errno != EINTR) errore_ = errno;
        continue;
      }
      if (scritti == 0) errore_ = ENOSPC;
      dati += scritti;
      restano -= static_cast<size_t>(scritti);
    }
  }
  int errore() const { return errore_; }

 private:
  int fd_;
  int errore_ = 0;
};

// The content the producer makes, whole, in a temporary file beside the
// target; on success its path is in `temporaneo`, on failure nothing is left.
esito scrivi_temporaneo(const std::filesystem::path& percorso, const produttore& produci,
                        std::filesystem::path& temporaneo) {
  const std::string nome = nome_di(percorso);
  if (const std::string r = rifiuto(percorso, nome); !r.empty()) return esito::fallito(r);

  HANDLE h = INVALID_HANDLE_VALUE;
  for (int tentativo = 0; tentativo < 100 && h == INVALID_HANDLE_VALUE; ++tentativo) {
    temporaneo = percorso;
    temporaneo +=
        std::wstring(suffisso_temporaneo.begin(), suffisso_temporaneo.end()) + sei_caratteri();
    h = ::CreateFileW(temporaneo.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE)
    return esito::fallito(nome + ": " + motivo_sistema(::GetLastError()));
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(h);
    ::DeleteFileW(temporaneo.c_str());
    return esito::fallito(nome + ": " + std::strerror(errno));
  }
  scarico_file scarico(fd);
  produci(scarico);
  const int chiusura = ::_close(fd) == 0 ? 0 : errno;
  if (const int numero = scarico.errore() != 0 ? scarico.errore() : chiusura; numero != 0) {
    ::DeleteFileW(temporaneo.c_str());
    return esito::fallito(nome + ": " + std::strerror(numero));
  }
  return esito::riuscito();
}

constexpr DWORD attributi_conservati = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                       FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

produttore tutto(std::string_view contenuto) {
  return [contenuto](destinazione_byte& d) { d.ricevi(contenuto); };
}

// The temporary file takes the target's place; on failure it is removed and
// the target is as it was.
esito sostituisci(const std::filesystem::path& temporaneo, const std::filesystem::path& percorso) {
  const std::string nome = nome_di(percorso);
  // The attributes a user sets on the old file are the new one's.
  if (const DWORD a = ::GetFileAttributesW(percorso.c_str()); a != INVALID_FILE_ATTRIBUTES)
    ::SetFileAttributesW(temporaneo.c_str(), a & attributi_conservati);
  const DWORD codice = con_attesa([&] {
    return ::MoveFileExW(temporaneo.c_str(), percorso.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  });
  if (codice != 0) {
    ::DeleteFileW(temporaneo.c_str());
    return esito::fallito(fallimento(percorso, nome, codice, "not replaced"));
  }
  return esito::riuscito();
}

}  // namespace

void imposta_scrittura(funzione_scrittura f) {
  scrittura = f != nullptr ? f : scrittura_di_sistema;
}

esito scrivi_file(const std::filesystem::path& percorso, std::string_view contenuto) {
  std::filesystem::path temporaneo;
  if (esito e = scrivi_temporaneo(percorso, tutto(contenuto), temporaneo); !e.ok()) return e;
  return sostituisci(temporaneo, percorso);
}

scrittura_insieme::~scrittura_insieme() {
  for (const preparato& p : file_) ::DeleteFileW(p.temporaneo.c_str());
}

esito scrittura_insieme::aggiungi(const std::filesystem::path& percorso,
                                  std::string_view contenuto) {
  return aggiungi(percorso, tutto(contenuto), contenuto.size());
}

// The size foreseen is not used: NTFS gives a file its room as it is written.
esito scrittura_insieme::aggiungi(const std::filesystem::path& percorso, const produttore& produci,
                                  uint64_t) {
  std::filesystem::path temporaneo;
  esito e = scrivi_temporaneo(percorso, produci, temporaneo);
  if (e.ok()) file_.push_back({percorso, temporaneo});
  return e;
}

esito scrittura_insieme::conferma() {
  // Two files or more in one directory: the record lets the next run finish
  // the renames should this one be killed between them.
  const std::filesystem::path cartella = file_.empty() ? "" : file_.front().percorso.parent_path();
  std::vector<rinomina> registro;
  for (const preparato& p : file_) {
    registro.push_back({nome_di(p.temporaneo.filename()), nome_di(p.percorso.filename())});
    if (p.percorso.parent_path() != cartella) registro.clear();
    if (registro.empty()) break;
  }
  if (registro.size() < 2) registro.clear();
  if (!registro.empty()) {
    if (esito e = registra_insieme(cartella, registro); !e.ok()) return e;
  }
  esito e = esito::riuscito();
  while (e.ok() && !file_.empty()) {
    const preparato p = file_.front();
    file_.erase(file_.begin());
    e = sostituisci(p.temporaneo, p.percorso);
  }
  if (!registro.empty()) chiudi_insieme(cartella, registro);
  return e;
}

std::string elimina_file(const std::filesystem::path& percorso) {
  const DWORD a = ::GetFileAttributesW(percorso.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return "";
  const std::string nome = nome_di(percorso);
  if (a & FILE_ATTRIBUTE_DIRECTORY) return nome + ": " + std::strerror(EISDIR);
  const DWORD codice = con_attesa([&] { return ::DeleteFileW(percorso.c_str()) != 0; });
  if (codice == 0 || codice == ERROR_FILE_NOT_FOUND || codice == ERROR_PATH_NOT_FOUND) return "";
  return fallimento(percorso, nome, codice, "not deleted");
}
