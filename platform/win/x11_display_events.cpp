#include "platform/win/x11_display.h"

#include <X11/Xutil.h>

#include <mutex>
#include <vector>

#include "platform/win/key_message_flags.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window_table.h"
#include "platform/win/window_update.h"
#include "platform/win/x11_display_state.h"
#include "platform/win/x11_key_symbols.h"

namespace orva::win {

void CX11Display::State::Deliver(XEvent& event) {
  HWND window = Owner(event.xany.window);
  if (!window || drops->Handle(event)) return;
  switch (event.type) {
    case Expose:
      if (event.xexpose.count == 0) Repaint(window);
      break;
    case MotionNotify:
      PostMessage(window, WM_ORVA_POINTER, kPointerMove,
                  PackScreenPoint(POINT{event.xmotion.x_root, event.xmotion.y_root}));
      break;
    case ButtonPress:
      if (ReleasePointer(event.xbutton)) DeliverButton(window, event.xbutton);
      break;
    case ButtonRelease:
      DeliverButton(window, event.xbutton);
      break;
    case KeyPress:
    case KeyRelease:
      DeliverKey(window, event.xkey, event.type == KeyPress);
      break;
    case LeaveNotify:
      if (event.xcrossing.detail != NotifyInferior && event.xcrossing.mode == NotifyNormal) {
        PostMessage(window, WM_ORVA_POINTER, kPointerLeave,
                    PackScreenPoint(POINT{event.xcrossing.x_root, event.xcrossing.y_root}));
      }
      break;
    // While the keyboard follows the pointer (no window has it, as before the first click without a window
    // manager), the window under the pointer hears of the keyboard as the pointer comes and goes; the first
    // press that gives a window the keyboard outright tells it first that the following ended. Neither is a
    // change of the window's own focus, and a window that closes when it loses the keyboard, a menu, would
    // close under the very press that chooses in it.
    case FocusIn:
      input->Focus(event.xfocus.window, true);
      if (event.xfocus.detail != NotifyPointer) PostMessage(window, WM_SETFOCUS, 0, 0);
      break;
    case FocusOut:
      input->Focus(event.xfocus.window, false);
      if (event.xfocus.detail != NotifyPointer) {
        PostMessage(window, WM_KILLFOCUS, 0, 0);
        TellKeyboardlessFocusItLost(window, event.xfocus);
      }
      break;
    case ConfigureNotify: {
      std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
      if (!record || !record->IsTopLevel()) break;
      const RECT reported = ReportedRect(event.xconfigure);
      if (!EchoesOwnPlace(event.xconfigure, reported)) {
        PostMessage(window, WM_ORVA_DISPLAYRESIZED, static_cast<WPARAM>(PackScreenPoint(POINT{reported.left, reported.top})),
                    MAKELPARAM(static_cast<WORD>(reported.right - reported.left),
                               static_cast<WORD>(reported.bottom - reported.top)));
      }
      break;
    }
    case MapNotify: {
      std::lock_guard guard(lock);
      viewable.insert(event.xmap.window);
      if (activateOnMap.erase(event.xmap.window)) ActivateNow(event.xmap.window);
      break;
    }
    case UnmapNotify: {
      std::lock_guard guard(lock);
      viewable.erase(event.xunmap.window);
      break;
    }
    case ReparentNotify: {
      std::lock_guard guard(lock);
      if (event.xreparent.parent == DefaultRootWindow(display)) {
        reparented.erase(event.xreparent.window);
      } else {
        reparented.insert(event.xreparent.window);
      }
      break;
    }
    case PropertyNotify:
      if (event.xproperty.atom == netState) FollowNetState(window, event.xproperty.window);
      break;
    case ClientMessage:
      if (event.xclient.format == 32 && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
        PostMessage(window, WM_CLOSE, 0, 0);
      }
      break;
    default:
      break;
  }
}

// Where the notice puts the window on the screen. The window manager's own
// notices give screen coordinates; the server's give them inside the parent,
// which for a window in a window manager's frame is that frame.
RECT CX11Display::State::ReportedRect(const XConfigureEvent& configure) {
  POINT at{configure.x, configure.y};
  bool inFrame = false;
  {
    std::lock_guard guard(lock);
    inFrame = reparented.contains(configure.window);
  }
  if (!configure.send_event && inFrame) {
    Window child = 0;
    int x = 0;
    int y = 0;
    if (XTranslateCoordinates(display, configure.window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
      at = POINT{x, y};
    }
  }
  return RECT{at.x, at.y, at.x + configure.width, at.y + configure.height};
}

bool CX11Display::State::EchoesOwnPlace(const XConfigureEvent& configure, const RECT& reported) {
  std::lock_guard guard(lock);
  auto found = placements.find(configure.window);
  if (found == placements.end()) return false;
  SPlacement& placement = found->second;
  placement.seen = reported;
  if (configure.serial < placement.serial) return true;
  // A window the program hid is moved by nobody but a window manager letting it go, back to where it stood before
  // it took it full screen: no move of the teacher's for the program to follow.
  if (!mapped.contains(configure.window)) return true;
  return SameRect(reported, placement.asked);
}

// The window of another program (the office's view embedded in the frame) under the pointer of a press the
// top-level window's grab stopped, or 0 when the pointer is over the layer's own windows.
Window CX11Display::State::ForeignWindowUnder(const XButtonEvent& button) {
  const Window root = DefaultRootWindow(display);
  for (Window child = button.subwindow; child != 0;) {
    {
      std::lock_guard guard(lock);
      if (!owners.contains(child)) return child;
    }
    int x = 0;
    int y = 0;
    Window below = 0;
    if (!XTranslateCoordinates(display, root, child, button.x_root, button.y_root, &x, &y, &below)) return 0;
    child = below;
  }
  return 0;
}

// A left press in a top-level window first comes to it from its grab, with the pointer stopped: the layer
// gives the keyboard to another program's window embedded there when the press is over one, as a click into a
// child window does (or takes the keyboard into the top-level window over its own windows), and lets the press go on
// to the window under the pointer as if there were no grab. That press, the one the layer's own window takes,
// is true; the stopped one is false. The server sends the press on to the window under the pointer when it goes
// on, not when it was made: a window of the layer's mapped or raised there meanwhile (a tool window made over
// the show as a slide comes) takes it, and it is that window's press, not a new one to stop.
bool CX11Display::State::ReleasePointer(const XButtonEvent& button) {
  if (button.button != Button1) return true;
  const Window top = XOf(CWindowTable::Instance().TopLevelOf(Owner(button.window)));
  {
    std::lock_guard guard(lock);
    if (replay && replay->time == button.time && button.serial >= replay->serial) {
      replay.reset();
      return true;
    }
    if (button.window != top) return true;
  }
  const Window foreign = ForeignWindowUnder(button);
  std::lock_guard guard(lock);
  // The keyboard is moved as of now, not as of the press: a window activated after the press was made but before
  // the layer saw it (a menu whose map notice came first) holds a later focus time, and the server would keep the
  // keyboard there and ignore the click's request.
  if (foreign != 0) {
    XSetInputFocus(display, foreign, RevertToParent, CurrentTime);
    foreignFocus.insert(top);
  } else {
    // Also when the other program took the keyboard by itself, as the office does when its document comes:
    // a click into one of the layer's fields then still types there. A floating tool window takes none.
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (foreignFocus.erase(top) || (focus != top && !unmanaged.contains(top) && !noActivate.contains(top))) {
      XSetInputFocus(display, top, RevertToParent, CurrentTime);
    }
    // The press goes on to a window of the layer's, made while the server runs the request below.
    replay = SReplay{button.time, NextRequest(display)};
  }
  XAllowEvents(display, ReplayPointer, button.time);
  XFlush(display);
  return false;
}

void CX11Display::State::DeliverButton(HWND window, const XButtonEvent& button) {
  bool press = button.type == ButtonPress;
  POINT at{button.x_root, button.y_root};
  WPARAM kind = 0;
  if (button.button == Button4 || button.button == Button5) {
    if (!press) return;
    kind = button.button == Button4 ? kPointerWheelUp : kPointerWheelDown;
  } else if (button.button == Button1) {
    kind = press ? kPointerLeftDown : kPointerLeftUp;
    if (press) {
      bool again = lastPressWindow == button.window && button.time - lastPressTime <= GetDoubleClickTime() &&
                   std::abs(at.x - lastPressPoint.x) <= 4 && std::abs(at.y - lastPressPoint.y) <= 4;
      kind = again ? kPointerLeftDouble : kPointerLeftDown;
      lastPressWindow = again ? 0 : button.window;
      lastPressTime = button.time;
      lastPressPoint = at;
    }
  } else if (button.button == Button3) {
    kind = press ? kPointerRightDown : kPointerRightUp;
  } else {
    return;
  }
  PostMessage(window, WM_ORVA_POINTER, kind, PackScreenPoint(at));
}

void CX11Display::State::DeliverKey(HWND window, XKeyEvent& key, bool press) {
  const SKeyText typed = input->Lookup(key);
  CWindowTable& table = CWindowTable::Instance();
  HWND focus = table.Focus();
  HWND target = focus && table.TopLevelOf(focus) == table.TopLevelOf(window) ? focus : window;
  // What the input method commits comes as a key press of no key: text only.
  const bool commit = key.keycode == 0;
  wchar_t character = 0;
  bool alt = false;
  if (!commit) {
    WPARAM virtualKey = VirtualKeyOf(typed.sym, character);
    NoteKeyInput(virtualKey, press);
    alt = (key.state & Mod1Mask) != 0 || typed.sym == XK_Alt_L || typed.sym == XK_Alt_R;
    UINT message = alt ? (press ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (press ? WM_KEYDOWN : WM_KEYUP);
    PostMessage(target, message, virtualKey, (alt ? (1 << 29) : 0) | kKeyCharactersPosted | kKeyFollowsTheFocus);
  }
  if (!press || alt) return;
  if (character) {
    PostMessage(target, WM_CHAR, character, kKeyFollowsTheFocus);
    return;
  }
  for (wchar_t typedCharacter : typed.text) {
    if (typedCharacter >= 0x20 && typedCharacter != 0x7F) {
      PostMessage(target, WM_CHAR, static_cast<WPARAM>(typedCharacter), kKeyFollowsTheFocus);
    }
  }
}

// A compositing manager that starts or stops changes how see-through windows show: each paints again, and
// takes the visual that fits as it presents.
bool CX11Display::State::TakeScreenChange(const XEvent& event) {
  std::vector<HWND> seeThrough;
  {
    std::lock_guard guard(lock);
    if (!compositing->Take(event)) return backdrops->Take(event);
    for (const auto& [window, x] : windows) seeThrough.push_back(window);
  }
  for (HWND window : seeThrough) {
    std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
    if (record && record->IsTopLevel() && (record->perPixelAlpha || (record->exStyle & WS_EX_LAYERED))) {
      RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    }
  }
  return true;
}

bool CX11Display::State::RepaintSeeThrough() {
  std::unique_lock guard(lock);
  const std::vector<Window> changed = backdrops->Refresh();
  guard.unlock();
  for (Window x : changed) {
    if (HWND window = Owner(x)) Repaint(window);
  }
  return !changed.empty();
}

// A window that takes no activation (a menu over the frame) holds the layer's focus while the server's keyboard
// stays with the window below it, so it never hears from the server that the keyboard went: when the keyboard
// leaves that window for another program's (a click into the office, a file dialog), the menu loses the focus too.
void CX11Display::State::TellKeyboardlessFocusItLost(HWND window, const XFocusChangeEvent& change) {
  if (change.mode == NotifyGrab || change.mode == NotifyUngrab) return;
  CWindowTable& table = CWindowTable::Instance();
  const HWND focus = table.Focus();
  if (!focus || table.TopLevelOf(focus) == table.TopLevelOf(window)) return;
  const Window focusTop = XOf(table.TopLevelOf(focus));
  {
    std::lock_guard guard(lock);
    if (!noActivate.contains(focusTop)) return;
  }
  PostMessage(focus, WM_KILLFOCUS, 0, 0);
}

// An exposed window shows its last frame again; when the window has another
// size by now, that frame is stale and the window paints itself afresh.
void CX11Display::State::Repaint(HWND window) {
  SFrame frame = frames.Frame(window);
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  const bool current = record && frame.size.cx == record->rect.right - record->rect.left &&
                       frame.size.cy == record->rect.bottom - record->rect.top;
  if (frame.pixels.empty() || !current) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    return;
  }
  PutFrame(XOf(window), frame, RECT{0, 0, frame.size.cx, frame.size.cy}, *record);
}

}  // namespace orva::win
