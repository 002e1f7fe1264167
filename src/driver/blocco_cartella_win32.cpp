// The Windows side of the hold on a directory (see blocco_cartella.h).
// Windows locks no directory, so the hold is made of named mutexes whose
// names come from the directory's full path, in one case (Windows' names are
// alike in any case): a gate and posti_lettura seats. A run that writes
// takes the gate and then every seat at once, and keeps them all; a run that
// reads takes the gate, one free seat, and lets the gate go, so readers go
// together and a writer waits for the last of them. Mutexes, unlike
// semaphores, are let go by the system when a run ends however it ends: a
// run after a killed one takes them at once (abandoned). A mutex belongs to
// the thread that takes it: a hold is taken and let go by one thread, as
// every run does.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cwctype>
#include <memory>
#include <string>

#include "driver/blocco_cartella.h"
#include "driver/console.h"
#include "driver/insieme_in_corso.h"
#include "driver/sistema_win32.h"

namespace {

// Readers at once in one directory; one more waits for a seat.
constexpr int posti_lettura = 16;

// "Local\compattatore.cartella.<16 hex digits>": a mutex's name holds no
// backslash after its namespace and has a limit, so the path is hashed.
std::wstring radice_nomi(const std::filesystem::path& cartella) {
  std::error_code ec;
  std::filesystem::path completo = std::filesystem::weakly_canonical(cartella, ec);
  if (ec) completo = std::filesystem::absolute(cartella, ec);
  std::wstring testo = completo.make_preferred().native();
  while (testo.size() > 3 && testo.back() == L'\\') testo.pop_back();
  // FNV-1a.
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

bool ottenuto(DWORD r, DWORD quanti) {
  return r < WAIT_OBJECT_0 + quanti || (r >= WAIT_ABANDONED_0 && r < WAIT_ABANDONED_0 + quanti);
}

void rimuovi_temporanei(const std::filesystem::path& cartella, const std::filesystem::path& dove,
                        const std::vector<std::string>& nomi, std::vector<std::string>& avvisi) {
  WIN32_FIND_DATAW voce;
  HANDLE ricerca = ::FindFirstFileW((dove / L"*").c_str(), &voce);
  if (ricerca == INVALID_HANDLE_VALUE) return;
  // Collected first: the directory is not changed while it is read.
  std::vector<std::string> da_rimuovere;
  do {
    if (voce.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    const std::string nome = in_utf8(voce.cFileName);
    for (const std::string& n : nomi) {
      if (!temporaneo_di(nome, n)) continue;
      da_rimuovere.push_back(nome);
      break;
    }
  } while (::FindNextFileW(ricerca, &voce));
  ::FindClose(ricerca);
  // What cannot be removed is left: the run's own writes say what is wrong.
  // In name order, as they are said.
  std::sort(da_rimuovere.begin(), da_rimuovere.end());
  for (const std::string& v : da_rimuovere) {
    if (::DeleteFileW((dove / percorso_utf8(v)).c_str()))
      avvisi.push_back(testo_percorso(cartella / percorso_utf8(v)) +
                       ": removed, a temporary file a killed run left");
  }
}

}  // namespace

// The mutexes of one directory and the run's share of them.
struct blocco_cartella::presa {
  explicit presa(const std::filesystem::path& cartella) {
    const std::wstring radice = radice_nomi(cartella);
    porta_ = ::CreateMutexW(nullptr, FALSE, (radice + L".porta").c_str());
    for (int i = 0; i < posti_lettura; ++i) {
      posti_[static_cast<size_t>(i)] =
          ::CreateMutexW(nullptr, FALSE, (radice + L".posto" + std::to_wstring(i)).c_str());
      if (posti_[static_cast<size_t>(i)] == nullptr) pronte_ = false;
    }
    if (porta_ == nullptr) pronte_ = false;
    fine_ = std::chrono::steady_clock::now() + attesa_blocco;
  }
  ~presa() {
    lascia();
    if (porta_ != nullptr) ::CloseHandle(porta_);
    for (HANDLE h : posti_)
      if (h != nullptr) ::CloseHandle(h);
  }
  presa(const presa&) = delete;
  presa& operator=(const presa&) = delete;

  // Alone: the gate, then every seat. False when the wait ran out.
  bool solo() {
    if (!pronte_ || !prendi_porta()) return false;
    const DWORD r = ::WaitForMultipleObjects(posti_lettura, posti_.data(), TRUE, restante());
    if (!ottenuto(r, posti_lettura)) {
      lascia();
      return false;
    }
    tutti_ = true;
    return true;
  }

  // Shared: one seat, taken through the gate. False when the wait ran out.
  bool insieme() {
    if (!pronte_ || !prendi_porta()) return false;
    DWORD r = WAIT_TIMEOUT;
    for (DWORD i = 0; i < posti_lettura && !ottenuto(r, 1); ++i) {
      r = ::WaitForSingleObject(posti_[i], 0);
      if (ottenuto(r, 1)) posto_ = static_cast<int>(i);
    }
    if (posto_ < 0) {
      r = ::WaitForMultipleObjects(posti_lettura, posti_.data(), FALSE, restante());
      if (r >= WAIT_OBJECT_0 && r < WAIT_OBJECT_0 + posti_lettura) posto_ = static_cast<int>(r);
      if (r >= WAIT_ABANDONED_0 && r < WAIT_ABANDONED_0 + posti_lettura)
        posto_ = static_cast<int>(r - WAIT_ABANDONED_0);
    }
    ::ReleaseMutex(porta_);
    porta_presa_ = false;
    return posto_ >= 0;
  }

  // Lets go of everything the run holds.
  void lascia() {
    if (tutti_)
      for (HANDLE h : posti_) ::ReleaseMutex(h);
    if (posto_ >= 0) ::ReleaseMutex(posti_[static_cast<size_t>(posto_)]);
    if (porta_presa_) ::ReleaseMutex(porta_);
    tutti_ = false;
    posto_ = -1;
    porta_presa_ = false;
  }

 private:
  DWORD restante() const {
    const auto ora = std::chrono::steady_clock::now();
    if (ora >= fine_) return 0;
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(fine_ - ora).count());
  }
  bool prendi_porta() {
    porta_presa_ = ottenuto(::WaitForSingleObject(porta_, restante()), 1);
    return porta_presa_;
  }

  HANDLE porta_ = nullptr;
  std::array<HANDLE, posti_lettura> posti_{};
  bool pronte_ = true;
  bool porta_presa_ = false;
  bool tutti_ = false;
  int posto_ = -1;
  std::chrono::steady_clock::time_point fine_;
};

blocco_cartella::blocco_cartella(const std::filesystem::path& cartella,
                                 const std::vector<std::string>& nomi, uso_cartella uso) {
  const std::filesystem::path dove = cartella.empty() ? "." : cartella;
  const DWORD a = ::GetFileAttributesW(dove.c_str());
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) return;
  presa_ = std::make_unique<presa>(dove);
  presa* m = presa_.get();
  if (uso == uso_cartella::lettura) {
    preso_ = m->insieme();
    // Alone for a moment, to complete what a killed run left half replaced.
    if (preso_ && insieme_da_completare(cartella)) {
      m->lascia();
      if (m->solo()) avvisi_ = completa_insiemi(cartella);
      m->lascia();
      preso_ = m->insieme();
    }
    return;
  }
  preso_ = m->solo();
  if (!preso_) return;
  avvisi_ = completa_insiemi(cartella);
  rimuovi_temporanei(cartella, dove, nomi, avvisi_);
}

blocco_cartella::~blocco_cartella() {
  rilascia();
}

void blocco_cartella::rilascia() {
  presa_.reset();
  preso_ = false;
}
