/*
 * Builds the X form of the window layer, loading libX11 at run time only when DISPLAY names a
 * display. finestra_x11 opens the display, installs a handler that ignores protocol errors, and
 * picks the first fonts the server has from two lists; if any step fails it returns null.
 * finestra_x creates the "Attendere" window on the first mostra and waits until it is exposed or
 * fully covered, so the label is drawn before the work starts. mostra_errore builds a fixed-size
 * box with an OK button and runs its own event loop until the box is closed. chiudi frees the
 * window, the fonts and the display connection.
 */
#include "driver/finestra_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// The Xlib calls of the window layer, found in the library when a display is
// named, so that a run without one never loads the X libraries (their
// loading and relocation cost every run its start-up time and pages).
#define FUNZIONI_XLIB(F)  \
  F(XAllocColor)          \
  F(XChangeProperty)      \
  F(XCloseDisplay)        \
  F(XCreateGC)            \
  F(XCreateWindow)        \
  F(XDestroyWindow)       \
  F(XDrawRectangle)       \
  F(XDrawString)          \
  F(XFillRectangle)       \
  F(XFreeFont)            \
  F(XFreeGC)              \
  F(XInternAtom)          \
  F(XLoadQueryFont)       \
  F(XLookupKeysym)        \
  F(XMapWindow)           \
  F(XNextEvent)           \
  F(XOpenDisplay)         \
  F(XParseColor)          \
  F(XSelectInput)         \
  F(XSetClassHint)        \
  F(XSetClipRectangles)   \
  F(XSetErrorHandler)     \
  F(XSetForeground)       \
  F(XSetInputFocus)       \
  F(XSetTransientForHint) \
  F(XSetWMHints)          \
  F(XSetWMNormalHints)    \
  F(XSetWMProtocols)      \
  F(XStoreName)           \
  F(XSync)                \
  F(XTextWidth)           \
  F(XUnmapWindow)         \
  F(XWindowEvent)

// One pointer per FUNZIONI_XLIB entry, typed from the Xlib declaration itself, so each call keeps
// its checked signature.
struct libreria_x11 {
#define DICHIARA(nome) decltype(&::nome) nome = nullptr;
  FUNZIONI_XLIB(DICHIARA)
#undef DICHIARA
};

// The loaded library, or nullptr where it cannot be loaded whole.
const libreria_x11* carica_x11() {
  // Loaded once per process: the static is set by the first call, and every later call returns
  // that same result, null included.
  static const libreria_x11* caricata = []() -> const libreria_x11* {
    // RTLD_NOW resolves every symbol at load time; RTLD_LOCAL keeps them out of the global
    // namespace.
    void* h = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) return nullptr;
    // Static, so the returned pointer outlives the lambda.
    static libreria_x11 l;
#define CARICA(nome)                                              \
  l.nome = reinterpret_cast<decltype(l.nome)>(::dlsym(h, #nome)); \
  if (l.nome == nullptr) return nullptr;
    // Any one missing symbol returns null, so a caller never gets a half-filled table.
    FUNZIONI_XLIB(CARICA)
#undef CARICA
    return &l;
  }();
  return caricata;
}

// Set by finestra_x11 before any window exists.
const libreria_x11* x11 = nullptr;

// The window: client area, label place and size, in pixels at 96 dots per inch.
constexpr int larghezza_finestra = 280;
constexpr int altezza_finestra = 179;
constexpr int sinistra_etichetta = 64;
constexpr int alto_etichetta = 64;
constexpr int larghezza_etichetta = 177;
constexpr int altezza_etichetta = 53;
constexpr const char* testo_etichetta = "Attendere";
constexpr const char* titolo_finestra = "Form1";

// The error box.
constexpr int margine_riquadro = 24;
// The box is at least this wide, otherwise as wide as the message plus a margin on each side.
constexpr int larghezza_minima_riquadro = 200;
constexpr int larghezza_pulsante = 88;
constexpr int altezza_pulsante = 28;
constexpr int spazio_sotto_pulsante = 14;
constexpr const char* testo_pulsante = "OK";

// Bold sans-serif of 24 points first, then what any X server has.
constexpr std::initializer_list<const char*> caratteri_etichetta = {
    "-*-helvetica-bold-r-normal--*-240-100-100-p-*-iso8859-1",
    "-*-helvetica-bold-r-normal--*-240-75-75-p-*-iso8859-1",
    "-*-*-bold-r-normal-sans-*-240-*-*-p-*-iso8859-1",
    "-*-*-bold-r-normal-*-*-240-*-*-*-*-iso8859-1",
    "fixed",
};
constexpr std::initializer_list<const char*> caratteri_riquadro = {
    "-*-helvetica-medium-r-normal--14-*-*-*-p-*-iso8859-1",
    "-*-*-medium-r-normal-sans-14-*-*-*-p-*-iso8859-1",
    "fixed",
};

// Tries the names in order and returns the first font the server loads; null only when none loads,
// "fixed" included.
XFontStruct* primo_carattere(Display* d, std::initializer_list<const char*> nomi) {
  for (const char* nome : nomi)
    if (XFontStruct* f = x11->XLoadQueryFont(d, nome)) return f;
  return nullptr;
}

// A protocol error in the window must not stop the build: it is ignored.
int ignora_errore(Display*, XErrorEvent*) {
  return 0;
}

int larghezza_testo(XFontStruct* f, const std::string& testo) {
  return x11->XTextWidth(f, testo.c_str(), static_cast<int>(testo.size()));
}

class finestra_x : public finestra {
 public:
  // A colour that cannot be parsed or allocated falls back to the screen's white or black;
  // premuto_ falls back to the background, so a pressed button then looks unpressed.
  finestra_x(Display* d, XFontStruct* etichetta, XFontStruct* riquadro)
      : d_(d), schermo_(DefaultScreen(d)), etichetta_(etichetta), riquadro_(riquadro) {
    sfondo_ = colore("rgb:f0/f0/f0", WhitePixel(d_, schermo_));
    testo_ = colore("rgb:00/00/00", BlackPixel(d_, schermo_));
    bordo_ = colore("rgb:00/78/d7", BlackPixel(d_, schermo_));
    premuto_ = colore("rgb:cc/e4/f7", sfondo_);
    // Looked up once and compared in attendi_risposta against the window manager's close message.
    wm_protocols_ = x11->XInternAtom(d_, "WM_PROTOCOLS", False);
    wm_delete_window_ = x11->XInternAtom(d_, "WM_DELETE_WINDOW", False);
  }
  ~finestra_x() override { chiudi(); }

  void mostra() override {
    // After chiudi d_ is null, so every call then does nothing.
    if (d_ == nullptr) return;
    // The window is created once; later calls only redraw the label.
    if (finestra_ == 0) {
      finestra_ = crea_finestra(DefaultRootWindow(d_), larghezza_finestra, altezza_finestra,
                                ExposureMask | VisibilityChangeMask);
      descrivi(finestra_, titolo_finestra, "_NET_WM_WINDOW_TYPE_NORMAL");
      x11->XMapWindow(d_, finestra_);
      // Painted before the work starts: the program reads no event until the
      // end. A window mapped wholly covered gets no exposure: nothing to paint.
      XEvent e;
      // Loops until an Expose arrives or a visibility event says the window is fully obscured;
      // other events for the window are dropped.
      do x11->XWindowEvent(d_, finestra_, ExposureMask | VisibilityChangeMask, &e);
      while (e.type != Expose && e.xvisibility.state != VisibilityFullyObscured);
      // From here on only exposure is selected, so visibility events stop arriving.
      x11->XSelectInput(d_, finestra_, ExposureMask);
    }
    disegna_etichetta();
    // XSync sends the drawing and waits for the server, since no event loop runs while the program
    // works.
    x11->XSync(d_, False);
  }

  void mostra_errore(const std::string& messaggio) override {
    if (d_ == nullptr) return;
    riquadro r = crea_riquadro(messaggio);
    x11->XMapWindow(d_, r.finestra);
    attendi_risposta(r);
    // Hidden whole first: the button does not vanish from a box still shown.
    x11->XUnmapWindow(d_, r.finestra);
    x11->XDestroyWindow(d_, r.finestra);
    x11->XSync(d_, False);
  }

  // The box a person who started the program from a desktop sees, since
  // standard error reaches no one there.
  void mostra_arresto(const std::string& messaggio) override { mostra_errore(messaggio); }

  // The destructor calls this again; with d_ null the second call returns at once.
  void chiudi() override {
    if (d_ == nullptr) return;
    if (finestra_ != 0) x11->XDestroyWindow(d_, finestra_);
    x11->XFreeFont(d_, etichetta_);
    x11->XFreeFont(d_, riquadro_);
    x11->XCloseDisplay(d_);
    d_ = nullptr;
    finestra_ = 0;
  }

 private:
  // premuto: button 1 went down on OK; dentro: the pointer is over OK. The button looks pressed
  // only while both hold, and a release closes the box only while the pointer is still inside.
  struct riquadro {
    Window finestra;
    Window pulsante;
    std::string messaggio;
    bool premuto = false;
    bool dentro = false;
  };

  unsigned long colore(const char* nome, unsigned long altrimenti) {
    XColor c;
    Colormap mappa = DefaultColormap(d_, schermo_);
    if (x11->XParseColor(d_, mappa, nome, &c) && x11->XAllocColor(d_, mappa, &c)) return c.pixel;
    return altrimenti;
  }

  Window crea_finestra(Window genitore, int larghezza, int altezza, long eventi, int x = 0,
                       int y = 0) {
    XSetWindowAttributes a{};
    a.background_pixel = sfondo_;
    a.event_mask = eventi;
    // The label is drawn once: where the server can keep it, it survives being covered.
    a.backing_store = WhenMapped;
    // Border width 0; depth and visual are copied from the parent, with class InputOutput.
    return x11->XCreateWindow(d_, genitore, x, y, static_cast<unsigned>(larghezza),
                              static_cast<unsigned>(altezza), 0, CopyFromParent, InputOutput,
                              CopyFromParent, CWBackPixel | CWEventMask | CWBackingStore, &a);
  }

  // Title, class, type and the close protocol of a top-level window. The
  // window asks for WM_DELETE_WINDOW so that a window manager never kills the
  // connection while files are being written.
  void descrivi(Window w, const char* titolo, const char* tipo) {
    x11->XStoreName(d_, w, titolo);
    const Atom utf8 = x11->XInternAtom(d_, "UTF8_STRING", False);
    x11->XChangeProperty(d_, w, x11->XInternAtom(d_, "_NET_WM_NAME", False), utf8, 8,
                         PropModeReplace, reinterpret_cast<const unsigned char*>(titolo),
                         static_cast<int>(std::strlen(titolo)));
    XClassHint classe{const_cast<char*>(titolo_programma), const_cast<char*>("Compattatore")};
    x11->XSetClassHint(d_, w, &classe);
    XWMHints suggerimenti{};
    suggerimenti.flags = InputHint | StateHint;
    suggerimenti.input = True;
    suggerimenti.initial_state = NormalState;
    x11->XSetWMHints(d_, w, &suggerimenti);
    Atom protocolli = wm_delete_window_;
    x11->XSetWMProtocols(d_, w, &protocolli, 1);
    const Atom t = x11->XInternAtom(d_, tipo, False);
    x11->XChangeProperty(d_, w, x11->XInternAtom(d_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                         PropModeReplace, reinterpret_cast<const unsigned char*>(&t), 1);
  }

  // Each drawing makes its own GC with the text colour, background and font, and frees it
  // afterwards.
  GC contesto(Drawable dove, XFontStruct* f) {
    XGCValues v{};
    v.foreground = testo_;
    v.background = sfondo_;
    v.font = f->fid;
    return x11->XCreateGC(d_, dove, GCForeground | GCBackground | GCFont, &v);
  }

  void disegna_etichetta() {
    GC gc = contesto(finestra_, etichetta_);
    // Clipping to the label's rectangle keeps a larger fallback font from drawing outside 177 x
    // 53.
    XRectangle ritaglio{sinistra_etichetta, alto_etichetta, larghezza_etichetta, altezza_etichetta};
    x11->XSetClipRectangles(d_, gc, 0, 0, &ritaglio, 1, Unsorted);
    // The baseline is the label's top plus the font's ascent, so the tallest glyphs start at the
    // rectangle's top.
    x11->XDrawString(d_, finestra_, gc, sinistra_etichetta, alto_etichetta + etichetta_->ascent,
                     testo_etichetta, static_cast<int>(std::strlen(testo_etichetta)));
    x11->XFreeGC(d_, gc);
  }

  riquadro crea_riquadro(const std::string& messaggio) {
    // Example: with ascent 11, descent 3 and a message 300 pixels wide, the box is 348 wide (300 +
    // 2 x 24), the button's top is at 24 + 14 + 24 = 62, and the height is 62 + 28 + 14 = 104.
    const int alto_testo = riquadro_->ascent + riquadro_->descent;
    const int larghezza = std::max(larghezza_minima_riquadro,
                                   larghezza_testo(riquadro_, messaggio) + 2 * margine_riquadro);
    const int alto_pulsante = margine_riquadro + alto_testo + margine_riquadro;
    const int altezza = alto_pulsante + altezza_pulsante + spazio_sotto_pulsante;
    // Centred on the screen, clamped to 0 when the box is wider or taller than the screen.
    const int x = std::max(0, (DisplayWidth(d_, schermo_) - larghezza) / 2);
    const int y = std::max(0, (DisplayHeight(d_, schermo_) - altezza) / 2);

    riquadro r{};
    r.messaggio = messaggio;
    r.finestra = crea_finestra(DefaultRootWindow(d_), larghezza, altezza,
                               ExposureMask | StructureNotifyMask | KeyPressMask, x, y);
    descrivi(r.finestra, titolo_programma, "_NET_WM_WINDOW_TYPE_DIALOG");
    XSizeHints misure{};
    // Equal minimum and maximum sizes ask the window manager for a box that cannot be resized.
    misure.flags = PPosition | PMinSize | PMaxSize;
    misure.x = x;
    misure.y = y;
    misure.min_width = misure.max_width = larghezza;
    misure.min_height = misure.max_height = altezza;
    x11->XSetWMNormalHints(d_, r.finestra, &misure);
    // Before mostra has created the main window, the box stands alone, with no transient or modal
    // hint.
    if (finestra_ != 0) {
      // Modal over the window.
      x11->XSetTransientForHint(d_, r.finestra, finestra_);
      const Atom modale = x11->XInternAtom(d_, "_NET_WM_STATE_MODAL", False);
      x11->XChangeProperty(d_, r.finestra, x11->XInternAtom(d_, "_NET_WM_STATE", False), XA_ATOM,
                           32, PropModeReplace, reinterpret_cast<const unsigned char*>(&modale), 1);
    }
    r.pulsante = crea_finestra(
        r.finestra, larghezza_pulsante, altezza_pulsante,
        ExposureMask | ButtonPressMask | ButtonReleaseMask | EnterWindowMask | LeaveWindowMask,
        (larghezza - larghezza_pulsante) / 2, alto_pulsante);
    x11->XMapWindow(d_, r.pulsante);
    return r;
  }

  void disegna_messaggio(const riquadro& r) {
    GC gc = contesto(r.finestra, riquadro_);
    x11->XDrawString(d_, r.finestra, gc, margine_riquadro, margine_riquadro + riquadro_->ascent,
                     r.messaggio.c_str(), static_cast<int>(r.messaggio.size()));
    x11->XFreeGC(d_, gc);
  }

  void disegna_pulsante(const riquadro& r) {
    GC gc = contesto(r.pulsante, riquadro_);
    // Filled with the pressed colour only while the button is held and the pointer is over it.
    x11->XSetForeground(d_, gc, r.premuto && r.dentro ? premuto_ : sfondo_);
    x11->XFillRectangle(d_, r.pulsante, gc, 0, 0, larghezza_pulsante, altezza_pulsante);
    x11->XSetForeground(d_, gc, bordo_);
    // One pixel short on each side, so the outline stays inside the button's 88 x 28 window.
    x11->XDrawRectangle(d_, r.pulsante, gc, 0, 0, larghezza_pulsante - 1, altezza_pulsante - 1);
    x11->XSetForeground(d_, gc, testo_);
    const int alto_testo = riquadro_->ascent + riquadro_->descent;
    // Example: with ascent 11 and descent 3 the baseline is at (28 - 14) / 2 + 11 = 18, centring
    // the text vertically.
    x11->XDrawString(d_, r.pulsante, gc,
                     (larghezza_pulsante - larghezza_testo(riquadro_, testo_pulsante)) / 2,
                     (altezza_pulsante - alto_testo) / 2 + riquadro_->ascent, testo_pulsante,
                     static_cast<int>(std::strlen(testo_pulsante)));
    x11->XFreeGC(d_, gc);
  }

  // Reads events until the box is closed by OK, Enter or the window
  // manager's close button; nothing else reacts.
  void attendi_risposta(riquadro& r) {
    for (;;) {
      XEvent e;
      x11->XNextEvent(d_, &e);
      switch (e.type) {
        case Expose:
          // Only the last of a series of Expose events (count 0) repaints, so one uncovering draws
          // once.
          if (e.xexpose.count > 0) break;
          // The whole box at once, whichever part was uncovered.
          if (e.xexpose.window == r.finestra || e.xexpose.window == r.pulsante) {
            disegna_messaggio(r);
            disegna_pulsante(r);
          }
          // The main window's exposures are read only here, while a box is open, so its label is
          // redrawn here too.
          if (e.xexpose.window == finestra_) disegna_etichetta();
          break;
        case MapNotify:
          // Focus waits for MapNotify, since a window that is not yet viewable cannot take it;
          // Enter then reaches the box.
          if (e.xmap.window == r.finestra)
            x11->XSetInputFocus(d_, r.finestra, RevertToPointerRoot, CurrentTime);
          break;
        case KeyPress: {
          // Index 0 takes the key's unshifted keysym; Return and keypad Enter both close the box.
          const KeySym k = x11->XLookupKeysym(&e.xkey, 0);
          if (k == XK_Return || k == XK_KP_Enter) return;
          break;
        }
        case ButtonPress:
          if (e.xbutton.window == r.pulsante && e.xbutton.button == Button1) {
            r.premuto = r.dentro = true;
            disegna_pulsante(r);
          }
          break;
        case ButtonRelease:
          // A release outside the button after a press cancels it: the button is redrawn raised
          // and the box stays.
          if (e.xbutton.window == r.pulsante && e.xbutton.button == Button1 && r.premuto) {
            if (r.dentro) return;
            r.premuto = false;
            disegna_pulsante(r);
          }
          break;
        case EnterNotify:
        case LeaveNotify:
          if (e.xcrossing.window == r.pulsante) {
            // Crossings track whether the pointer is over the button; it is redrawn only during a
            // press, when its look depends on that.
            r.dentro = e.type == EnterNotify;
            if (r.premuto) disegna_pulsante(r);
          }
          break;
        case ClientMessage:
          // The close button arrives as a WM_PROTOCOLS client message whose first datum is
          // WM_DELETE_WINDOW, the protocol descrivi asked for.
          if (e.xclient.window == r.finestra && e.xclient.message_type == wm_protocols_ &&
              static_cast<Atom>(e.xclient.data.l[0]) == wm_delete_window_)
            return;
          break;
        default:
          break;
      }
    }
  }

  Display* d_;
  int schermo_;
  XFontStruct* etichetta_;
  XFontStruct* riquadro_;
  Window finestra_ = 0;
  unsigned long sfondo_ = 0;
  unsigned long testo_ = 0;
  unsigned long bordo_ = 0;
  unsigned long premuto_ = 0;
  Atom wm_protocols_ = 0;
  Atom wm_delete_window_ = 0;
};

}  // namespace

std::unique_ptr<finestra> finestra_x11() {
  // No DISPLAY, or an empty one, gives null without loading libX11.
  const char* nome = std::getenv("DISPLAY");
  if (nome == nullptr || *nome == '\0') return nullptr;
  x11 = carica_x11();
  if (x11 == nullptr) return nullptr;
  Display* d = x11->XOpenDisplay(nome);
  if (d == nullptr) return nullptr;
  // Set before any request can fail, so from here on an error is ignored rather than ending the
  // program.
  x11->XSetErrorHandler(ignora_errore);
  XFontStruct* etichetta = primo_carattere(d, caratteri_etichetta);
  XFontStruct* riquadro = primo_carattere(d, caratteri_riquadro);
  // Both fonts are needed: whichever one loaded is freed and the display closed before returning
  // null.
  if (etichetta == nullptr || riquadro == nullptr) {
    if (etichetta != nullptr) x11->XFreeFont(d, etichetta);
    if (riquadro != nullptr) x11->XFreeFont(d, riquadro);
    x11->XCloseDisplay(d);
    return nullptr;
  }
  return std::make_unique<finestra_x>(d, etichetta, riquadro);
}

// The X form is the only system form here; null makes apri_finestra fall back to the console form.
std::unique_ptr<finestra> finestra_di_sistema() {
  return finestra_x11();
}
