// Centring a window, shared by the toolkit's and the frame layer's
// CenterWindow: a child window centres in its parent's client area; a
// top-level one over a reference window, or over the work area of its
// monitor when there is none, and is then kept inside that work area so that
// a large owner near a screen edge never pushes it off the screen.
#pragma once

#include "platform/win/window.h"

namespace orva::win {

// Moves `window` (size and z-order kept); `reference` is ignored for child windows.
BOOL CenterWindowOver(HWND window, HWND reference);

}  // namespace orva::win
