// Where an X window hangs in the server's tree, for tests that check which X
// window another one was taken into. Include it last: the X headers define
// short macro names.
#pragma once

#include <X11/Xlib.h>

namespace orva::test {

// 0 when the window is gone.
inline Window XParentOf(Display* display, Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
  if (children) XFree(children);
  return parent;
}

}  // namespace orva::test
