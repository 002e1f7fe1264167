// The window layer's form for an X display: the "Attendere" window and the
// modal error box, drawn with Xlib. No X header leaks out of this file.
#pragma once

#include <memory>

#include "driver/finestra.h"

// The title of the error box.
inline constexpr const char* titolo_programma = "compattatore";

// The X form on the display named by DISPLAY; null when no display is named
// or it cannot be opened.
std::unique_ptr<finestra> finestra_x11();
