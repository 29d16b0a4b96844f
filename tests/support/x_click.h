// What a click on the screen meets, asked of the X server rather than of the
// program's window table: the server gives a click to the topmost mapped
// window under the pointer, so a window manager's frame still on its way out,
// an overlay's shape or a bar that has not yet presented decide it. With the
// click itself through XTest, and a control's middle on the screen to aim at.
// Any thread with its own connection.
#pragma once

#include "platform/dui/control_ui.h"
#include "platform/win/display.h"
#include "platform/win/window_placement.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace orva::test {

// The innermost mapped window under point, the root when there is none.
inline Window XTopmostAt(Display* x, POINT point) {
  const Window root = DefaultRootWindow(x);
  Window at = root;
  for (;;) {
    int inX = 0;
    int inY = 0;
    Window child = 0;
    if (!XTranslateCoordinates(x, root, at, point.x, point.y, &inX, &inY, &child) || child == 0) break;
    at = child;
  }
  return at;
}

// Whether inner is window's own X window or lies inside it.
inline bool XIsWithin(Display* x, Window inner, HWND window) {
  const auto own = static_cast<Window>(orva::win::NativeWindowOf(window));
  for (Window at = inner; at != 0 && at != DefaultRootWindow(x);) {
    if (at == own) return true;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, at, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    at = parent;
  }
  return false;
}

// Whether a click at point would reach window.
inline bool XTopmostWithin(Display* x, POINT point, HWND window) { return XIsWithin(x, XTopmostAt(x, point), window); }

inline void XClickAt(Display* x, POINT point) {
  XTestFakeMotionEvent(x, -1, point.x, point.y, 0);
  XTestFakeButtonEvent(x, 1, True, 0);
  XTestFakeButtonEvent(x, 1, False, 0);
  XFlush(x);
}

inline POINT ScreenCentreOf(const DuiLib::CControlUI* control, HWND window) {
  RECT placed{};
  GetWindowRect(window, &placed);
  const RECT& pos = control->GetPos();
  return POINT{placed.left + (pos.left + pos.right) / 2, placed.top + (pos.top + pos.bottom) / 2};
}

}  // namespace orva::test
