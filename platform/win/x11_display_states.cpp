#include "platform/win/x11_display.h"

#include <X11/Xatom.h>

#include <mutex>
#include <vector>

#include "platform/win/pointer_input.h"
#include "platform/win/window_table.h"
#include "platform/win/x11_display_state.h"
#include "platform/win/x11_monitors.h"
#include "platform/win/x11_property.h"
#include "platform/win/x11_window_manager.h"

namespace orva::win {

// Minimising, maximising and restoring are the window manager's: it keeps
// the taskbar, the icon and the window's place while it is away.
void CX11Display::ShowState(HWND window, DWORD state) {
  Window x = m_state->XOf(window);
  if (!x) return;
  std::lock_guard guard(m_state->lock);
  Display* d = m_state->display;
  if (state == WS_MINIMIZE) {
    XIconifyWindow(d, x, DefaultScreen(d));
    m_state->iconified.insert(x);
  } else {
    if (m_state->iconified.erase(x) && m_state->mapped.contains(x)) XMapRaised(d, x);
    m_state->ChangeNetState(x, state == WS_MAXIMIZE, {m_state->netMaximizedVert, m_state->netMaximizedHorz});
  }
  XFlush(d);
}

void CX11Display::State::ChangeNetState(Window x, bool add, std::initializer_list<Atom> states) {
  std::set<Atom>& asked = netStates[x];
  bool changes = false;
  for (Atom state : states) changes |= add ? asked.insert(state).second : asked.erase(state) > 0;
  if (!mapped.contains(x)) {
    // The window manager reads the states as the window shows, and drops them when it is hidden: a window shown
    // again names them again, changed or not.
    std::vector<Atom> all(asked.begin(), asked.end());
    XChangeProperty(display, x, netState, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(all.data()),
                    static_cast<int>(all.size()));
    return;
  }
  if (!changes) return;
  XEvent change{};
  change.xclient.type = ClientMessage;
  change.xclient.window = x;
  change.xclient.message_type = netState;
  change.xclient.format = 32;
  change.xclient.data.l[0] = add ? 1 : 0;
  auto state = states.begin();
  change.xclient.data.l[1] = static_cast<long>(*state);
  change.xclient.data.l[2] = states.size() > 1 ? static_cast<long>(*(state + 1)) : 0;
  change.xclient.data.l[3] = 1;  // asked by an application
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &change);
}

// The window manager took a window out of its maximised state on its own (asked by another program, or a drag of
// its edges): the window hears it is restored, and a later maximise of its own is asked for again. Only the
// manager's own change from maximised counts: its other states (focus) change before it has maximised a window.
void CX11Display::State::FollowNetState(HWND window, Window x) {
  {
    std::lock_guard guard(lock);
    bool maximised = false;
    for (long state : ReadLongProperty(display, x, netState, XA_ATOM, 64)) {
      maximised |= static_cast<Atom>(state) == netMaximizedVert || static_cast<Atom>(state) == netMaximizedHorz;
    }
    if (maximised) {
      managerMaximised.insert(x);
      return;
    }
    if (managerMaximised.erase(x) == 0) return;
    std::set<Atom>& asked = netStates[x];
    if (asked.erase(netMaximizedVert) + asked.erase(netMaximizedHorz) == 0) return;
  }
  PostMessage(window, WM_ORVA_DISPLAYRESTORED, 0, 0);
}

// A frameless window covering one monitor exactly (a slide show) asks the
// window manager for full screen there, so no panel or other window stays
// over it. Layered windows (dimming layers) stay as they are: full screen
// would lift them over the dialogs they dim.
void CX11Display::State::AskFullScreen(HWND window, Window x) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!record) return;
  bool covers = false;
  if ((record->style & WS_POPUP) && !(record->style & WS_CAPTION) && !(record->exStyle & WS_EX_LAYERED)) {
    for (const SMonitor& monitor : ReadXMonitors(display)) covers |= SameRect(monitor.rect, record->rect);
  }
  std::lock_guard guard(lock);
  ChangeNetState(x, covers, {netFullscreen});
  XFlush(display);
}

// A window shown a moment ago is not on the server yet; it is activated when
// its map notice comes.
void CX11Display::Activate(HWND window) {
  const Window x = m_state->XOf(window);
  if (!x) return;
  std::lock_guard guard(m_state->lock);
  if (m_state->viewable.contains(x)) {
    m_state->ActivateNow(x);
  } else if (m_state->mapped.contains(x)) {
    m_state->activateOnMap.insert(x);
  }
}

// The window manager is asked as for the user's own choice: one that keeps
// programs from taking the focus would otherwise only mark the window, and a
// question the teacher must answer would wait behind a full-screen show.
void CX11Display::State::ActivateNow(Window x) {
  if (WindowManagerRuns(display) && !unmanaged.contains(x)) {
    XEvent activate{};
    activate.xclient.type = ClientMessage;
    activate.xclient.window = x;
    activate.xclient.message_type = netActiveWindow;
    activate.xclient.format = 32;
    activate.xclient.data.l[0] = 2;  // a request on the user's behalf
    activate.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &activate);
  } else {
    XRaiseWindow(display, x);
    KeepOwnedOver(x);
    XSetInputFocus(display, x, RevertToParent, CurrentTime);
  }
  XFlush(display);
}

void CX11Display::State::KeepOwnedOver(Window x) {
  if (WindowManagerRuns(display) && !unmanaged.contains(x)) return;
  for (const auto& [owned, owner] : ownerOf) {
    if (owner != x || !mapped.contains(owned)) continue;
    XRaiseWindow(display, owned);
    KeepOwnedOver(owned);
  }
}

}  // namespace orva::win
