// What a teacher asks of the window manager rather than of the program: close,
// minimise, bring back and resize a window, each as the client message a
// desktop's title bar and task bar send (EWMH), so the window manager does it
// the way it does for every program. Also what the window manager tells of a
// window (hidden, maximised, its owner) and where the monitors are.
#pragma once

#include <string>
#include <vector>

#include <X11/Xlib.h>

#include "tests/road/x_desk.h"

namespace orva::test::explore {

struct SWindowState {
  bool hidden = false;
  bool maximised = false;
  bool fullscreen = false;
};

class CWindowManagerHand {
 public:
  CWindowManagerHand();
  ~CWindowManagerHand();
  CWindowManagerHand(const CWindowManagerHand&) = delete;
  CWindowManagerHand& operator=(const CWindowManagerHand&) = delete;

  void Close(Window client);
  void Minimise(Window client);
  // As a click on the window's task bar entry: shown again and made the active window.
  void Restore(Window client);
  // Out of the maximised state first, as a drag of its border does.
  void Resize(Window client, int width, int height);

  SWindowState StateOf(Window client);
  // The window the client says it belongs to (WM_TRANSIENT_FOR), None when it names none.
  Window OwnerOf(Window client);
  // The managed client inside a window (the window manager's frame or the client itself); None when none.
  Window ClientIn(Window window);
  std::vector<road::SWindowBox> Monitors();

 private:
  void SendToRoot(Window client, const char* message, long a, long b = 0, long c = 0, long d = 0, long e = 0);
  Atom AtomOf(const char* name) { return XInternAtom(m_x, name, False); }

  Display* m_x = nullptr;
};

}  // namespace orva::test::explore
