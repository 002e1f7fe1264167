// The Windows side of the hold on a directory (see blocco_cartella.h).
// Windows locks no directory, so the hold is a named mutex whose name comes
// from the directory's full path, in one case (Windows' names are alike in
// any case). The system releases it when the run ends, however it ends: a
// run after a killed one takes it at once (abandoned).
#include <cstdint>
#include <cwctype>
#include <string>

#include "driver/blocco_cartella.h"
#include "driver/sistema_win32.h"

namespace {

HANDLE come_maniglia(std::intptr_t presa) {
  return reinterpret_cast<HANDLE>(presa);
}

std::wstring nome_mutex(const std::filesystem::path& cartella) {
  std::error_code ec;
  std::filesystem::path completo = std::filesystem::weakly_canonical(cartella, ec);
  if (ec) completo = std::filesystem::absolute(cartella, ec);
  std::wstring testo = completo.make_preferred().native();
  while (testo.size() > 3 && testo.back() == L'\\') testo.pop_back();
  // FNV-1a over the path: a mutex's name holds no backslash and has a limit.
  uint64_t h = 14695981039346656037ull;
  for (wchar_t c : testo) {
    h ^= static_cast<uint64_t>(std::towupper(c));
    h *= 1099511628211ull;
  }
  std::wstring cifre(16, L'0');
  for (int i = 15; i >= 0; --i, h >>= 4)
    cifre[static_cast<size_t>(i)] = L"0123456789abcdef"[h & 0xF];
  return L"Local\\compattatore.cartella." + cifre;
}

void rimuovi_temporanei(const std::filesystem::path& cartella,
                        const std::vector<std::string>& nomi) {
  WIN32_FIND_DATAW voce;
  HANDLE ricerca = ::FindFirstFileW((cartella / L"*").c_str(), &voce);
  if (ricerca == INVALID_HANDLE_VALUE) return;
  // Collected first: the directory is not changed while it is read.
  std::vector<std::wstring> da_rimuovere;
  do {
    if (voce.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    const std::string nome = in_utf8(voce.cFileName);
    for (const std::string& n : nomi) {
      if (!temporaneo_di(nome, n)) continue;
      da_rimuovere.push_back(voce.cFileName);
      break;
    }
  } while (::FindNextFileW(ricerca, &voce));
  ::FindClose(ricerca);
  // What cannot be removed is left: the run's own writes say what is wrong.
  for (const std::wstring& v : da_rimuovere) ::DeleteFileW((cartella / v).c_str());
}

}  // namespace

blocco_cartella::blocco_cartella(const std::filesystem::path& cartella,
                                 const std::vector<std::string>& nomi) {
  const std::filesystem::path dove = cartella.empty() ? "." : cartella;
  const DWORD a = ::GetFileAttributesW(dove.c_str());
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) return;
  HANDLE m = ::CreateMutexW(nullptr, FALSE, nome_mutex(dove).c_str());
  if (m == nullptr) return;
  presa_ = reinterpret_cast<std::intptr_t>(m);
  const DWORD attesa = static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(attesa_blocco).count());
  const DWORD r = ::WaitForSingleObject(m, attesa);
  preso_ = r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
  if (preso_) rimuovi_temporanei(dove, nomi);
}

blocco_cartella::~blocco_cartella() {
  rilascia();
}

void blocco_cartella::rilascia() {
  if (presa_ != -1) {
    if (preso_) ::ReleaseMutex(come_maniglia(presa_));
    ::CloseHandle(come_maniglia(presa_));
  }
  presa_ = -1;
  preso_ = false;
}
