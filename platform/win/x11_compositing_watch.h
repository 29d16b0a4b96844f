// Whether a compositing manager blends the screen's windows, kept current as
// one starts or stops: the manager owns the _NET_WM_CM_S<screen> selection
// while it runs, and the server tells every change of its owner.
//
// The watch asks for those notices once, on the display's own connection; the
// reader thread hands it each event first (Take). Runs() may be asked on any
// thread and costs no round trip.
#pragma once

#include <X11/Xlib.h>

#include <atomic>

namespace orva::win {

class CX11CompositingWatch {
 public:
  // Under the connection's request lock.
  explicit CX11CompositingWatch(Display* d);

  bool Runs() const { return m_runs.load(); }
  // Reader thread, under the lock: true when the event was a change of the selection's owner.
  bool Take(const XEvent& event);

 private:
  Display* m_display;
  Atom m_selection = 0;
  int m_eventBase = -1;  // -1: the server has no XFixes, the owner is read once
  std::atomic<bool> m_runs{false};
};

}  // namespace orva::win
