// The window layer's form for an X display: the "Attendere" window and the
// modal error box, drawn with Xlib, which is loaded only when a display is
// named. No X header leaks out of this file.
#pragma once

#include <memory>

#include "driver/finestra.h"

// The X form on the display named by DISPLAY; null when no display is named,
// the X library cannot be loaded or the display cannot be opened.
std::unique_ptr<finestra> finestra_x11();
