// A freshly started window manager owns the screen and names its check window
// before its event loop runs, and a window mapped in between is at times never
// managed. Asking for the frame extents of a window that is not shown is
// answered only from that loop; a request lost in the same gap is asked again.
#pragma once

#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>

namespace orva::test {

inline bool WindowManagerAnswers(Display* x) {
  const Window probe = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
  const Atom extents = XInternAtom(x, "_NET_FRAME_EXTENTS", False);
  const Atom request = XInternAtom(x, "_NET_REQUEST_FRAME_EXTENTS", False);
  const auto hasExtents = [&] {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const bool has = XGetWindowProperty(x, probe, extents, 0, 4, False, AnyPropertyType, &type, &format, &count,
                                        &left, &data) == Success &&
                     count > 0;
    if (data) XFree(data);
    return has;
  };
  bool answered = false;
  for (int attempt = 0; attempt < 60 && !answered; ++attempt) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = probe;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(x);
    answered = PumpMessagesUntil(hasExtents, 500);
  }
  XDestroyWindow(x, probe);
  XFlush(x);
  return answered;
}

}  // namespace orva::test
