// A virtual X server of its own for one test (Xvfb on a free display), and the
// small part of a window manager that the tests play: every window a client
// maps is mapped by the test, which keeps its contents readable after the
// window is gone, and answers it with synthetic input.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xcomposite.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// A top-level window as it was when its client mapped it.
struct finestra_vista {
  Window finestra = 0;
  std::string titolo;
  int x = 0;
  int y = 0;
  int larghezza = 0;
  int altezza = 0;
  Pixmap contenuto = 0;  // its pixels, kept after the window is gone
};

// Pixels as 0xRRGGBB, row by row.
struct immagine {
  int larghezza = 0;
  int altezza = 0;
  std::vector<unsigned long> pixel;
  unsigned long operator()(int x, int y) const {
    return pixel[static_cast<size_t>(y) * static_cast<size_t>(larghezza) + static_cast<size_t>(x)];
  }
};

class schermo_virtuale {
 public:
  // With conserva false the windows are drawn straight to the screen and
  // nothing keeps their contents.
  explicit schermo_virtuale(bool conserva = true) : conserva_(conserva) {
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // The server ends with the test, however the test ends.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int nulla = ::open("/dev/null", O_RDWR);
      ::dup2(nulla, 0);
      ::dup2(nulla, 1);
      ::dup2(nulla, 2);
      ::dup2(tubo[1], 3);
      ::fcntl(3, F_SETFD, 0);
      // Without backing store either: a covered window is simply not drawn.
      ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp",
               conserva ? "+bs" : "-bs", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(tubo[1]);
    std::string numero;
    char c;
    while (pid_ > 0 && ::read(tubo[0], &c, 1) == 1 && c != '\n') numero += c;
    ::close(tubo[0]);
    if (pid_ < 0 || numero.empty()) return;
    nome_ = ":" + numero;
    d_ = XOpenDisplay(nome_.c_str());
    int evento, errore;
    if (d_ == nullptr || !XCompositeQueryExtension(d_, &evento, &errore) ||
        !XTestQueryExtension(d_, &evento, &errore, &evento, &errore))
      return;
    const Window radice = DefaultRootWindow(d_);
    if (conserva_) XCompositeRedirectSubwindows(d_, radice, CompositeRedirectAutomatic);
    XSelectInput(d_, radice, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(d_, False);
    pronto_ = true;
  }

  ~schermo_virtuale() {
    if (d_ != nullptr) XCloseDisplay(d_);
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  schermo_virtuale(const schermo_virtuale&) = delete;
  schermo_virtuale& operator=(const schermo_virtuale&) = delete;

  // False when Xvfb could not be started.
  bool pronto() const { return pronto_; }
  // The display name for DISPLAY.
  const std::string& nome() const { return nome_; }
  Display* display() const { return d_; }

  // Waits until the client maps a window and maps it; an empty view (window
  // 0) when the client ends first. The client is not reaped.
  finestra_vista attendi_finestra(pid_t cliente) {
    for (;;) {
      while (XPending(d_) > 0) {
        XEvent e;
        XNextEvent(d_, &e);
        if (e.type == ConfigureRequest) {
          const XConfigureRequestEvent& r = e.xconfigurerequest;
          XWindowChanges c{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
          XConfigureWindow(d_, r.window, static_cast<unsigned>(r.value_mask), &c);
        }
        if (e.type == MapRequest) return mappa(e.xmaprequest.window);
      }
      siginfo_t stato{};
      ::waitid(P_PID, static_cast<id_t>(cliente), &stato, WEXITED | WNOHANG | WNOWAIT);
      if (stato.si_pid == cliente) return {};
      pollfd p{ConnectionNumber(d_), POLLIN, 0};
      ::poll(&p, 1, 100);
    }
  }

  // The window's pixels as they were last drawn.
  immagine contenuto(const finestra_vista& f) const {
    immagine i{f.larghezza, f.altezza, {}};
    XImage* x = XGetImage(d_, f.contenuto, 0, 0, static_cast<unsigned>(f.larghezza),
                          static_cast<unsigned>(f.altezza), AllPlanes, ZPixmap);
    if (x == nullptr) return {};
    for (int r = 0; r < f.altezza; ++r)
      for (int c = 0; c < f.larghezza; ++c) i.pixel.push_back(XGetPixel(x, c, r) & 0xffffff);
    XDestroyImage(x);
    return i;
  }

  // Covers the whole screen with a window of the test's own, kept above every
  // window mapped later.
  void copri() {
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = BlackPixel(d_, DefaultScreen(d_));
    coperta_ = XCreateWindow(
        d_, DefaultRootWindow(d_), 0, 0, static_cast<unsigned>(DisplayWidth(d_, DefaultScreen(d_))),
        static_cast<unsigned>(DisplayHeight(d_, DefaultScreen(d_))), 0, CopyFromParent, InputOutput,
        CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    XMapWindow(d_, coperta_);
    XSync(d_, False);
  }

  // A click of the first button at a point of the screen.
  void clic(int x, int y) {
    XTestFakeMotionEvent(d_, DefaultScreen(d_), x, y, CurrentTime);
    XTestFakeButtonEvent(d_, 1, True, CurrentTime);
    XTestFakeButtonEvent(d_, 1, False, CurrentTime);
    XSync(d_, False);
  }

  // A press and release of a key.
  void tasto(KeySym k) {
    const unsigned codice = XKeysymToKeycode(d_, k);
    XTestFakeKeyEvent(d_, codice, True, CurrentTime);
    XTestFakeKeyEvent(d_, codice, False, CurrentTime);
    XSync(d_, False);
  }

  // The close button of a window manager.
  void chiudi(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d_, w, False, NoEventMask, &e);
    XSync(d_, False);
  }

  // The child windows of a window, with their place inside it.
  std::vector<finestra_vista> figli(Window w) const {
    Window radice, genitore, *elenco = nullptr;
    unsigned n = 0;
    std::vector<finestra_vista> v;
    if (!XQueryTree(d_, w, &radice, &genitore, &elenco, &n)) return v;
    for (unsigned k = 0; k < n; ++k) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d_, elenco[k], &a))
        v.push_back({elenco[k], "", a.x, a.y, a.width, a.height, 0});
    }
    if (elenco != nullptr) XFree(elenco);
    return v;
  }

 private:
  // Maps the window with the server held, so that its pixmap is named before
  // its client can draw in it or destroy it.
  finestra_vista mappa(Window w) {
    finestra_vista f;
    f.finestra = w;
    XGrabServer(d_);
    char* titolo = nullptr;
    if (XFetchName(d_, w, &titolo) && titolo != nullptr) {
      f.titolo = titolo;
      XFree(titolo);
    }
    XWindowAttributes a;
    if (XGetWindowAttributes(d_, w, &a)) {
      f.x = a.x;
      f.y = a.y;
      f.larghezza = a.width;
      f.altezza = a.height;
    }
    if (coperta_ != 0) XRaiseWindow(d_, coperta_);
    XMapWindow(d_, w);
    if (conserva_) f.contenuto = XCompositeNameWindowPixmap(d_, w);
    XSetInputFocus(d_, w, RevertToPointerRoot, CurrentTime);
    XUngrabServer(d_);
    XSync(d_, False);
    return f;
  }

  bool conserva_;
  Window coperta_ = 0;
  pid_t pid_ = -1;
  std::string nome_;
  Display* d_ = nullptr;
  bool pronto_ = false;
};
