// Where the X server shows a window, asked directly of the server rather than
// through the program's own window table, so that a test sees what the window
// manager made of a window the program placed. Any thread with its own
// connection.
#pragma once

#include "platform/win/win_types.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>

namespace orva::test {

inline bool XWindowViewable(Display* display, Window x) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, x, &attributes) && attributes.map_state == IsViewable;
}

// The window's rectangle in root coordinates, the window manager's frame left out.
inline RECT XWindowOnScreen(Display* display, Window x) {
  XWindowAttributes attributes{};
  Window child = 0;
  int left = 0;
  int top = 0;
  XGetWindowAttributes(display, x, &attributes);
  XTranslateCoordinates(display, x, DefaultRootWindow(display), 0, 0, &left, &top, &child);
  return RECT{left, top, left + attributes.width, top + attributes.height};
}

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace orva::test
