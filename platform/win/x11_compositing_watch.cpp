/*
 * Turns ownership of one X selection into a flag: the constructor subscribes and reads the
 * starting owner, then Take updates the flag from each matching notice.
 */
#include "platform/win/x11_compositing_watch.h"

#include <X11/extensions/Xfixes.h>

#include <string>

namespace orva::win {

CX11CompositingWatch::CX11CompositingWatch(Display* d) : m_display(d) {
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(d));
  m_selection = XInternAtom(d, name.c_str(), False);
  int errorBase = 0;
  if (XFixesQueryExtension(d, &m_eventBase, &errorBase)) {
    // Asked before the owner is read, so no change between the two is missed.
    XFixesSelectSelectionInput(d, DefaultRootWindow(d), m_selection,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
  } else {
    // Take then turns down every event, so m_runs keeps the value read below.
    m_eventBase = -1;
  }
  m_runs = XGetSelectionOwner(d, m_selection) != None;
}

bool CX11CompositingWatch::Take(const XEvent& event) {
  if (m_eventBase < 0 || event.type != m_eventBase + XFixesSelectionNotify) return false;
  const auto& notice = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
  if (notice.selection != m_selection) return false;
  // A destroyed owner window or closed client counts as stopped; a handover straight to a new
  // owner keeps the flag true.
  m_runs = notice.subtype == XFixesSetSelectionOwnerNotify && notice.owner != None;
  return true;
}

}  // namespace orva::win
