// The window layer: the "Attendere" window shown while the program works and
// the modal error box. The form is chosen at run time; the console form
// writes to standard error and never waits for input. The system's form has
// one side per platform, picked by the build: X (finestra_x11.cpp) or Win32
// (finestra_win32.cpp); nothing here knows which.
#pragma once

#include <memory>
#include <ostream>
#include <string>

class finestra {
 public:
  virtual ~finestra() = default;
  // Shows the window with its label, painted at once.
  virtual void mostra() = 0;
  // Shows the message in a box with a single OK button; returns once the box
  // has been closed.
  virtual void mostra_errore(const std::string& messaggio) = 0;
  // Shows the message of a failure that stops the run (a file that cannot be
  // written) where the form has a place for it, as the error box; returns
  // once it has been closed. The console form has none: the program writes
  // the message on standard error in any form.
  virtual void mostra_arresto(const std::string& messaggio) = 0;
  // Closes the window at the end of the program.
  virtual void chiudi() = 0;
};

// The title of the error box.
inline constexpr const char* titolo_programma = "compattatore";

// The system's form: null where this session cannot show a window.
std::unique_ptr<finestra> finestra_di_sistema();

// The console form, writing to the given stream.
std::unique_ptr<finestra> finestra_console(std::ostream& uscita);

// The window the program shows: the best form this session allows.
std::unique_ptr<finestra> apri_finestra();
