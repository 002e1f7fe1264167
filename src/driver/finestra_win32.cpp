// The window layer's form on Windows: "Form1" with the label "Attendere" in
// bold 24-point MS Sans Serif, and the error box as the system's modal
// message box with one OK button. Sizes are given in twips, as the form was
// laid out, and turned into pixels at the screen's dots per inch (280 x 179
// and a label of 177 x 53 at 64, 64 at 96 dots per inch).
#include <windows.h>

#include <memory>
#include <string>

#include "driver/finestra.h"
#include "driver/sistema_win32.h"

namespace {

constexpr int twip_larghezza_finestra = 4200;
constexpr int twip_altezza_finestra = 2688;
constexpr int twip_sinistra_etichetta = 960;
constexpr int twip_alto_etichetta = 960;
constexpr int twip_larghezza_etichetta = 2652;
constexpr int twip_altezza_etichetta = 792;
constexpr int punti_etichetta = 24;
constexpr const wchar_t* classe_finestra = L"compattatore.Form1";
constexpr const wchar_t* titolo_finestra = L"Form1";
constexpr const wchar_t* testo_etichetta = L"Attendere";
constexpr const wchar_t* carattere_etichetta = L"MS Sans Serif";

// Nothing in the window reacts to input: not even its close button, while
// the program works.
LRESULT CALLBACK procedura(HWND w, UINT messaggio, WPARAM wp, LPARAM lp) {
  if (messaggio == WM_CLOSE) return 0;
  return ::DefWindowProcW(w, messaggio, wp, lp);
}

// Twips to pixels, rounded, at `dpi` dots per inch.
int pixel(int twip, int dpi) {
  return ::MulDiv(twip, dpi, 1440);
}

// Paints what is waiting to be painted; the work that follows answers no
// message until it ends.
void dipingi_ora() {
  MSG m;
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
}

class finestra_win32 : public finestra {
 public:
  explicit finestra_win32(HWND w, HFONT carattere) : w_(w), carattere_(carattere) {}
  ~finestra_win32() override { chiudi(); }

  void mostra() override {
    // Started from Explorer, the program gets a console of its own that
    // shows nothing: it is hidden, so the window alone is seen. A console
    // shared with a command prompt stays.
    DWORD processi[2];
    if (HWND console = ::GetConsoleWindow();
        console != nullptr && ::GetConsoleProcessList(processi, 2) == 1)
      ::ShowWindow(console, SW_HIDE);
    ::ShowWindow(w_, SW_SHOWNORMAL);
    ::UpdateWindow(w_);
    dipingi_ora();
  }
  void mostra_errore(const std::string& messaggio) override { riquadro(messaggio); }
  void mostra_arresto(const std::string& messaggio) override { riquadro(messaggio); }
  void chiudi() override {
    if (w_ != nullptr) ::DestroyWindow(w_);
    if (carattere_ != nullptr) ::DeleteObject(carattere_);
    w_ = nullptr;
    carattere_ = nullptr;
  }

 private:
  void riquadro(const std::string& messaggio) {
    ::MessageBoxW(w_, in_utf16(messaggio).c_str(), in_utf16(titolo_programma).c_str(),
                  MB_OK | MB_APPLMODAL | MB_SETFOREGROUND);
  }

  HWND w_;
  HFONT carattere_;
};

}  // namespace

std::unique_ptr<finestra> finestra_di_sistema() {
  HINSTANCE istanza = ::GetModuleHandleW(nullptr);
  WNDCLASSW classe{};
  classe.lpfnWndProc = procedura;
  classe.hInstance = istanza;
  classe.hCursor = ::LoadCursorW(nullptr, IDC_WAIT);
  classe.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  classe.lpszClassName = classe_finestra;
  if (::RegisterClassW(&classe) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    return nullptr;

  HDC schermo = ::GetDC(nullptr);
  const int dpi = schermo != nullptr ? ::GetDeviceCaps(schermo, LOGPIXELSY) : 96;
  if (schermo != nullptr) ::ReleaseDC(nullptr, schermo);

  constexpr DWORD stile = WS_OVERLAPPEDWINDOW;
  RECT r{0, 0, pixel(twip_larghezza_finestra, dpi), pixel(twip_altezza_finestra, dpi)};
  ::AdjustWindowRect(&r, stile, FALSE);
  HWND w = ::CreateWindowW(classe_finestra, titolo_finestra, stile, CW_USEDEFAULT, CW_USEDEFAULT,
                           r.right - r.left, r.bottom - r.top, nullptr, nullptr, istanza, nullptr);
  if (w == nullptr) return nullptr;
  HWND etichetta =
      ::CreateWindowW(L"STATIC", testo_etichetta, WS_CHILD | WS_VISIBLE | SS_LEFT,
                      pixel(twip_sinistra_etichetta, dpi), pixel(twip_alto_etichetta, dpi),
                      pixel(twip_larghezza_etichetta, dpi), pixel(twip_altezza_etichetta, dpi), w,
                      nullptr, istanza, nullptr);
  HFONT carattere =
      ::CreateFontW(-::MulDiv(punti_etichetta, dpi, 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                    ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_SWISS, carattere_etichetta);
  if (etichetta != nullptr && carattere != nullptr)
    ::SendMessageW(etichetta, WM_SETFONT, reinterpret_cast<WPARAM>(carattere), FALSE);
  return std::make_unique<finestra_win32>(w, carattere);
}
