#include "platform/win/desktop_showing.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace orva::win {
namespace {

bool Offers(Display* display, Atom wanted) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                         &count, &left, &data) != Success ||
      data == nullptr) {
    return false;
  }
  bool found = false;
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  XFree(data);
  return found;
}

}  // namespace

bool RequestShowingDesktop(bool show) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const Atom showing = XInternAtom(display, "_NET_SHOWING_DESKTOP", False);
  const bool offered = Offers(display, showing);
  if (offered) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = DefaultRootWindow(display);
    request.xclient.message_type = showing;
    request.xclient.format = 32;
    request.xclient.data.l[0] = show ? 1 : 0;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(display);
  }
  XCloseDisplay(display);
  return offered;
}

}  // namespace orva::win
