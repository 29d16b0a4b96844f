// The state of the X11 display connection, shared by the files that serve
// it: x11_display.cpp (the connection, its reader thread and the queries),
// x11_display_events.cpp (the server's events delivered as window messages),
// x11_display_windows.cpp (X windows made, placed, shown and drawn for the
// layer's windows) and x11_display_states.cpp (what the window manager is
// asked: maximised, full screen, the active window, owned windows over their
// owner). Private to those files.
#pragma once

#include <X11/Xlib.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include "platform/win/display_frames.h"
#include "platform/win/x11_alpha.h"
#include "platform/win/x11_backdrops.h"
#include "platform/win/x11_compositing_watch.h"
#include "platform/win/x11_display.h"
#include "platform/win/x11_drop_target.h"
#include "platform/win/x11_input_method.h"
#include "platform/win/x11_request_lock.h"

namespace orva::win {

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct CX11Display::State {
  // One connection makes the windows and reads their events, so the events the
  // server sends only to a window's creator (the window manager's close
  // request) arrive, and a window's events are selected before it exists to
  // others. Requests and event reads go out under `lock` (x11_request_lock.h).
  Display* display = nullptr;
  std::unique_ptr<CX11InputMethod> input;
  std::unique_ptr<CX11DropTarget> drops;
  // A hidden window whose client messages tell the reader to stop, or to make
  // the input contexts asked for (x11_input_method.h).
  Window wake = 0;
  enum EWake : long { kStopReading = 0, kServeInput = 1 };
  std::thread thread;
  mutable CX11RequestLock lock;
  std::map<HWND, Window> windows;
  std::map<Window, HWND> owners;
  // The owner's X window of each owned top-level X window.
  std::map<Window, Window> ownerOf;
  // What the layer last asked of a top-level X window and what the server
  // last reported. A configure notice made before the server handled the
  // latest request (an older serial) shows a state the layer has already
  // replaced; a later one showing exactly the rectangle asked for is the echo.
  // Any other notice is the window manager's or the user's, and is followed.
  struct SPlacement {
    RECT asked{};
    unsigned long serial = 0;
    RECT seen{};
  };
  std::map<Window, SPlacement> placements;
  std::set<Window> reparented;  // by a window manager into a frame of its own
  std::set<Window> mapped;
  // X windows of the alpha visual: top-level windows with per-pixel alpha
  // under a compositing manager, and the X children made inside them.
  std::set<Window> alphaWindows;
  SAlphaVisual alphaVisual;
  std::unique_ptr<CX11CompositingWatch> compositing;
  std::unique_ptr<CX11Backdrops> backdrops;
  // Top-level X windows no window manager places (top-most tool windows).
  std::set<Window> unmanaged;
  // Top-level X windows that never take the keyboard (WS_EX_NOACTIVATE), not even from a click.
  std::set<Window> noActivate;
  GC alphaGc = nullptr;  // for drawing into any of them, made with the first
  std::set<Window> viewable;       // mapped on the server by now (its map notice came)
  std::set<Window> activateOnMap;  // made the foreground window before it showed
  std::map<Window, std::set<Atom>> netStates;  // _NET_WM_STATE the layer asks for
  std::set<Window> managerMaximised;  // the window manager's _NET_WM_STATE holds a maximised state
  std::set<Window> iconified;
  // Top-level windows whose keyboard the layer gave to another program's window embedded in them.
  std::set<Window> foreignFocus;
  // The left press a top-level window's grab let go on to the layer's own windows, not seen there yet. The
  // pointer stays stopped until it goes on, so there is never more than one.
  struct SReplay {
    Time time = 0;
    unsigned long serial = 0;
  };
  std::optional<SReplay> replay;
  CDisplayFrames frames;
  Atom deleteWindow = 0;
  Atom opacity = 0;
  Atom motifHints = 0;
  Atom netName = 0;
  Atom netIcon = 0;
  Atom utf8 = 0;
  Atom netState = 0;
  Atom netFullscreen = 0;
  Atom netMaximizedVert = 0;
  Atom netMaximizedHorz = 0;
  Atom netActiveWindow = 0;
  // The last left press, for telling double clicks.
  Window lastPressWindow = 0;
  Time lastPressTime = 0;
  POINT lastPressPoint;

  HWND Owner(Window x) const {
    std::lock_guard guard(lock);
    auto found = owners.find(x);
    return found == owners.end() ? nullptr : found->second;
  }
  Window XOf(HWND window) const {
    std::lock_guard guard(lock);
    auto found = windows.find(window);
    return found == windows.end() ? 0 : found->second;
  }
  void Read();
  RECT ReportedRect(const XConfigureEvent& configure);
  bool EchoesOwnPlace(const XConfigureEvent& configure, const RECT& reported);
  void Deliver(XEvent& event);
  void DeliverButton(HWND window, const XButtonEvent& button);
  Window ForeignWindowUnder(const XButtonEvent& button);
  bool ReleasePointer(const XButtonEvent& button);
  void DeliverKey(HWND window, XKeyEvent& key, bool press);
  void TellKeyboardlessFocusItLost(HWND window, const XFocusChangeEvent& change);
  void Repaint(HWND window);
  // Sends `area` of the frame (frame pixels) to the window's X window.
  void PutFrame(Window x, const SFrame& frame, const RECT& area, const SWindowRecord& record);
  void PutPixels(Window x, bool alpha, const uint32_t* pixels, SIZE size, POINT from, const RECT& area);
  void ShapeToAlpha(Window x, const SFrame& frame);
  // Under `lock`: whether the top-level window shows best as an X window of the alpha visual.
  bool WantsAlphaVisual(const SWindowRecord& record);
  // Reader thread: a change of the compositing manager or of what lies under see-through windows.
  bool TakeScreenChange(const XEvent& event);
  bool RepaintSeeThrough();
  // Under `lock`: asks for (or drops) window manager states of a top-level window.
  void ChangeNetState(Window x, bool add, std::initializer_list<Atom> states);
  void AskFullScreen(HWND window, Window x);
  void FollowNetState(HWND window, Window x);
  // Under `lock`.
  void ActivateNow(Window x);
  // Under `lock`: the shown windows the window owns, and theirs, go over it again. A window manager keeps
  // owned windows over a managed owner; without one, or over a floating owner, an owner raised after them
  // (a frame that shows once a start has put up a pack's bar, a backdrop raised again) would cover them.
  void KeepOwnedOver(Window x);
  // Under `lock`.
  void WakeReader(EWake reason);
};

}  // namespace orva::win
