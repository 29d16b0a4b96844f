#include "platform/win/desktop_showing.h"

#include <algorithm>
#include <vector>

#include "platform/win/display.h"
#include "platform/win/thread_identity.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/x11_property.h"

// Last: the X headers define short macro names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orva::win {
namespace {

bool Offers(Display* display, Atom wanted) {
  const std::vector<long> supported =
      ReadLongProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 4096);
  return std::find(supported.begin(), supported.end(), static_cast<long>(wanted)) != supported.end();
}

// An owned window goes away and comes back with its owner (the window manager brings a whole family back for one
// of it): a window the program minimised keeps those it owns away, the frame that made way for a show its panels.
bool OwnerMinimised(HWND window) {
  for (HWND owner = ::GetWindow(window, GW_OWNER); owner != nullptr; owner = ::GetWindow(owner, GW_OWNER)) {
    if (::IsIconic(owner)) return true;
  }
  return false;
}

BOOL CollectShownOwnWindow(HWND window, LPARAM windows) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  if (process == ::GetCurrentProcessId() && ::IsWindowVisible(window) && !::IsIconic(window) &&
      !OwnerMinimised(window)) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  }
  return TRUE;
}

bool MinimisedByTheManager(Display* display, Window x) {
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  const std::vector<long> state = ReadLongProperty(display, x, wmState, wmState, 2);
  return !state.empty() && state.front() == IconicState;
}

// A window manager that ends the showing for one window activated meanwhile (a notice over the desktop) minimises
// every other one instead of bringing it back. The program never minimised its own shown windows: a map request
// asks for each of them back, as a click on its task bar entry would.
void BringBackOwnWindows(Display* display) {
  std::vector<HWND> shown;
  ::EnumWindows(&CollectShownOwnWindow, reinterpret_cast<LPARAM>(&shown));
  for (HWND window : shown) {
    const auto x = static_cast<Window>(NativeWindowOf(window));
    if (x != 0 && MinimisedByTheManager(display, x)) XMapRaised(display, x);
  }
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
    if (!show) BringBackOwnWindows(display);
    XFlush(display);
  }
  XCloseDisplay(display);
  return offered;
}

}  // namespace orva::win
