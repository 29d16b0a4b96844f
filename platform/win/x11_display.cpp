#include "platform/win/x11_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/display_frames.h"
#include "platform/win/drop_files.h"
#include "platform/win/key_message_flags.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/message_queue.h"
#include "platform/win/office_windows.h"
#include "platform/win/pointer_input.h"
#include "platform/win/utf8.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_table.h"
#include "platform/win/window_update.h"
#include "platform/win/x11_alpha.h"
#include "platform/win/x11_backdrops.h"
#include "platform/win/x11_compositing_watch.h"
#include "platform/win/x11_drop_target.h"
#include "platform/win/x11_input_method.h"
#include "platform/win/x11_key_symbols.h"
#include "platform/win/x11_monitors.h"
#include "platform/win/x11_request_lock.h"
#include "platform/win/x11_screen.h"
#include "platform/win/x11_window_manager.h"

namespace orva::win {

namespace {

constexpr long kEventMask = ExposureMask | PointerMotionMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask |
                            KeyReleaseMask | FocusChangeMask | StructureNotifyMask | LeaveWindowMask |
                            PropertyChangeMask;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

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
  // The left press a top-level window's grab let go on to the layer's own windows, not seen there yet.
  struct SReplay {
    Time time = 0;
    unsigned long serial = 0;
  };
  std::map<Window, SReplay> replays;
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

// A window destroyed with its X parent is gone on the server before its own
// turn comes; such late requests fail harmlessly instead of ending the process.
static int IgnoreError(Display*, XErrorEvent*) { return 0; }

std::unique_ptr<CX11Display> CX11Display::Open() {
  XInitThreads();
  XSetErrorHandler(IgnoreError);
  auto state = std::make_unique<State>();
  state->display = XOpenDisplay(nullptr);
  if (!state->display) return nullptr;
  Display* d = state->display;
  state->lock.Attach(d);
  state->input = std::make_unique<CX11InputMethod>(d);
  state->wake = XCreateWindow(d, DefaultRootWindow(d), -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, nullptr);
  state->deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
  state->opacity = XInternAtom(d, "_NET_WM_WINDOW_OPACITY", False);
  state->motifHints = XInternAtom(d, "_MOTIF_WM_HINTS", False);
  state->netName = XInternAtom(d, "_NET_WM_NAME", False);
  state->netIcon = XInternAtom(d, "_NET_WM_ICON", False);
  state->utf8 = XInternAtom(d, "UTF8_STRING", False);
  state->netState = XInternAtom(d, "_NET_WM_STATE", False);
  state->netFullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
  state->netMaximizedVert = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  state->netMaximizedHorz = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  state->netActiveWindow = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
  state->alphaVisual = FindAlphaVisual(d);
  state->compositing = std::make_unique<CX11CompositingWatch>(d);
  state->backdrops = std::make_unique<CX11Backdrops>(d);
  state->backdrops->KeepWindowsReadable();
  XFlush(d);
  State* raw = state.get();
  state->drops = std::make_unique<CX11DropTarget>(d, state->lock, [raw](Window x) { return raw->Owner(x); });
  state->thread = std::thread([raw] { raw->Read(); });
  return std::unique_ptr<CX11Display>(new CX11Display(std::move(state)));
}

CX11Display::CX11Display(std::unique_ptr<State> state) : m_state(std::move(state)) {}

CX11Display::~CX11Display() {
  {
    std::lock_guard guard(m_state->lock);
    m_state->WakeReader(State::kStopReading);
  }
  m_state->thread.join();
  m_state->input.reset();
  m_state->drops.reset();
  {
    std::lock_guard guard(m_state->lock);
    for (auto& [window, x] : m_state->windows) XDestroyWindow(m_state->display, x);
    XDestroyWindow(m_state->display, m_state->wake);
    if (m_state->alphaGc) XFreeGC(m_state->display, m_state->alphaGc);
  }
  XCloseDisplay(m_state->display);
}

void CX11Display::State::WakeReader(EWake reason) {
  XEvent wakeUp{};
  wakeUp.xclient.type = ClientMessage;
  wakeUp.xclient.window = wake;
  wakeUp.xclient.format = 32;
  wakeUp.xclient.data.l[0] = reason;
  XSendEvent(display, wake, False, NoEventMask, &wakeUp);
  XFlush(display);
}

void CX11Display::State::Read() {
  for (;;) {
    XEvent event;
    bool read = false;
    {
      std::lock_guard guard(lock);
      if (XEventsQueued(display, QueuedAlready) > 0 || XPending(display) > 0) {
        XNextEvent(display, &event);
        read = true;
      }
    }
    // One event at a time: the input method puts the characters it committed
    // back at the head of the queue as a key, before the keys typed after.
    if (!read) {
      if (!RepaintSeeThrough()) lock.AwaitEvents();
      continue;
    }
    if (event.type == ClientMessage && event.xclient.window == wake) {
      if (event.xclient.data.l[0] == kStopReading) return;
      input->Serve();
      continue;
    }
    // A changed keyboard layout holds from the next key on.
    if (event.type == MappingNotify) XRefreshKeyboardMapping(&event.xmapping);
    if (input->Filter(event) || TakeScreenChange(event)) continue;
    Deliver(event);
  }
}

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
// is true; the stopped one is false.
bool CX11Display::State::ReleasePointer(const XButtonEvent& button) {
  if (button.button != Button1) return true;
  const Window top = XOf(CWindowTable::Instance().TopLevelOf(Owner(button.window)));
  {
    std::lock_guard guard(lock);
    auto replayed = replays.find(top);
    if (button.window != top || (replayed != replays.end() && replayed->second.time == button.time &&
                                 button.serial >= replayed->second.serial)) {
      if (replayed != replays.end()) replays.erase(replayed);
      return true;
    }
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
    replays[top] = SReplay{button.time, NextRequest(display)};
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

void CX11Display::State::PutFrame(Window x, const SFrame& frame, const RECT& area, const SWindowRecord& record) {
  if (!x || frame.pixels.empty() || area.right <= area.left || area.bottom <= area.top) return;
  std::lock_guard guard(lock);
  Display* d = display;
  int screen = DefaultScreen(d);
  const bool alpha = alphaWindows.contains(x);
  // A frame whose alpha means nothing is opaque on an alpha window. A see-through window of the screen's own
  // visual shows its frame over what lies below it; a compositing manager applies the opacity, if one runs.
  const bool blended = compositing->Runs();
  const bool seeThrough = record.IsTopLevel() && (record.perPixelAlpha || (record.opacity < 255 && !blended));
  std::vector<uint32_t> converted;
  if (alpha && !record.perPixelAlpha) converted = OpaquePixels(frame, area);
  if (!alpha && seeThrough) {
    converted = backdrops->Compose(x, frame, area, record.perPixelAlpha, blended ? 255 : record.opacity);
  }
  const uint32_t* pixels = converted.empty() ? frame.pixels.data() : converted.data();
  const SIZE size = converted.empty() ? frame.size : SIZE{area.right - area.left, area.bottom - area.top};
  const POINT from = converted.empty() ? POINT{area.left, area.top} : POINT{0, 0};
  // The image only lends the pixels' memory for the call: XPutImage reads it
  // before returning, and the image is taken apart without freeing it.
  XImage* image = XCreateImage(d, alpha ? alphaVisual.visual : DefaultVisual(d, screen),
                               alpha ? 32u : static_cast<unsigned>(DefaultDepth(d, screen)), ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<uint32_t*>(pixels)), static_cast<unsigned>(size.cx),
                               static_cast<unsigned>(size.cy), 32, 0);
  if (!image) return;
  if (alpha && !alphaGc) alphaGc = XCreateGC(d, x, 0, nullptr);
  XPutImage(d, x, alpha ? alphaGc : DefaultGC(d, screen), image, static_cast<int>(from.x), static_cast<int>(from.y),
            static_cast<int>(area.left), static_cast<int>(area.top), static_cast<unsigned>(area.right - area.left),
            static_cast<unsigned>(area.bottom - area.top));
  image->data = nullptr;
  XDestroyImage(image);
  XFlush(d);
}

bool CX11Display::State::WantsAlphaVisual(const SWindowRecord& record) {
  return alphaVisual.visual && (record.perPixelAlpha || (record.exStyle & WS_EX_LAYERED)) && compositing->Runs();
}

namespace {

// Where a window's X window goes inside its X parent: a child sits in its parent's client area.
RECT NativePlace(const SWindowRecord& record) {
  RECT place = record.rect;
  if (!record.IsTopLevel() && record.parent != HWND_MESSAGE) {
    if (std::optional<SWindowRecord> parent = CWindowTable::Instance().Find(record.parent)) {
      place.left += parent->client.left;
      place.right += parent->client.left;
      place.top += parent->client.top;
      place.bottom += parent->client.top;
    }
  }
  return place;
}

unsigned Extent(LONG from, LONG to) { return static_cast<unsigned>(std::max<LONG>(to - from, 1)); }

}  // namespace

void CX11Display::Attach(HWND window) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!record || record->parent == HWND_MESSAGE || m_state->XOf(window)) return;
  Window parent = 0;
  if (!record->IsTopLevel()) {
    parent = m_state->XOf(record->parent);
    if (!parent) {
      Attach(record->parent);
      parent = m_state->XOf(record->parent);
    }
    if (!parent) return;
  }
  RECT place = NativePlace(*record);
  const Window ownerX = !record->IsTopLevel()  ? 0
                        : record->owner       ? m_state->XOf(record->owner)
                        : record->officeOwner ? static_cast<Window>(OfficeXWindowOf(record->officeOwner))
                                              : 0;
  Window x = 0;
  {
    std::lock_guard guard(m_state->lock);
    Display* d = m_state->display;
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    // A child takes its parent's visual; only a top-level window chooses.
    const bool alpha = parent ? m_state->alphaWindows.contains(parent) : m_state->WantsAlphaVisual(*record);
    unsigned long mask = CWBackPixmap;
    // A top-most tool window (a tool bar over a slide show, a toast), and a top-most window it owns, floats over
    // every program's windows, full screen ones too, taking no keyboard from them: no window manager stacks it.
    const bool floats = !parent && (record->exStyle & WS_EX_TOPMOST) &&
                        ((record->exStyle & WS_EX_TOOLWINDOW) || m_state->unmanaged.contains(ownerX));
    if (floats) {
      attributes.override_redirect = True;
      mask |= CWOverrideRedirect;
    }
    if (alpha && !parent) {
      attributes.colormap = m_state->alphaVisual.colormap;
      attributes.border_pixel = 0;
      mask |= CWColormap | CWBorderPixel;
    }
    x = XCreateWindow(d, parent ? parent : DefaultRootWindow(d), static_cast<int>(place.left),
                      static_cast<int>(place.top), Extent(place.left, place.right), Extent(place.top, place.bottom), 0,
                      alpha && !parent ? 32 : CopyFromParent, InputOutput,
                      alpha && !parent ? m_state->alphaVisual.visual : CopyFromParent, mask, &attributes);
    if (alpha) m_state->alphaWindows.insert(x);
    if (floats) m_state->unmanaged.insert(x);
    if (!parent && (record->exStyle & WS_EX_NOACTIVATE)) {
      XWMHints hints{};
      hints.flags = InputHint;
      hints.input = False;
      XSetWMHints(d, x, &hints);
      m_state->noActivate.insert(x);
    }
    std::string className = ToUtf8(record->windowClass ? record->windowClass->name : L"");
    XClassHint hint{className.data(), className.data()};
    XSetClassHint(d, x, &hint);
    if (!parent) {
      XSetWMProtocols(d, x, &m_state->deleteWindow, 1);
      long hints[5] = {2, 0, 0, 0, 0};  // decorations given, none of them
      XChangeProperty(d, x, m_state->motifHints, m_state->motifHints, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(hints), 5);
      XSizeHints size{};
      size.flags = PPosition | PSize | USPosition;
      size.x = static_cast<int>(place.left);
      size.y = static_cast<int>(place.top);
      size.width = static_cast<int>(Extent(place.left, place.right));
      size.height = static_cast<int>(Extent(place.top, place.bottom));
      XSetWMNormalHints(d, x, &size);
      // The window manager keeps an owned window over its owner, however the owner comes to the front.
      if (ownerX) XSetTransientForHint(d, x, ownerX);
    }
    // Before anything can happen to it, so no event of the window is missed.
    XSelectInput(d, x, kEventMask);
    if (!parent) {
      // A left press anywhere in the window stops the pointer until the layer has seen it (ReleasePointer), so
      // that a click into another program's window embedded here gives that window the keyboard first; owner
      // events, so that the press the layer lets go on reaches its own windows as without the grab. The keyboard
      // waits with the pointer, so that a key pressed right after the click comes after it, as it was pressed.
      XGrabButton(d, Button1, AnyModifier, x, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                  GrabModeSync, GrabModeSync, None, None);
      RECT asked{place.left, place.top, place.left + static_cast<LONG>(Extent(place.left, place.right)),
                 place.top + static_cast<LONG>(Extent(place.top, place.bottom))};
      m_state->placements[x] = State::SPlacement{asked, NextRequest(d), asked};
    }
    XFlush(d);
    m_state->windows[window] = x;
    m_state->owners[x] = window;
    if (ownerX) m_state->ownerOf[x] = ownerX;
    // Before the window can have the keyboard: the wake comes before any focus event of the window.
    m_state->input->Attach(x);
    m_state->WakeReader(State::kServeInput);
  }
  Retitle(window);
  if (!parent && TreeAcceptsFiles(window)) AcceptFiles(window, true);
}

void CX11Display::AcceptFiles(HWND topLevel, bool accept) {
  const Window x = m_state->XOf(topLevel);
  std::lock_guard guard(m_state->lock);
  m_state->drops->SetAware(x, accept);
}

void CX11Display::Detach(HWND window) {
  // The children's X windows go with this one: each is forgotten first, or its
  // id, which the server may hand out again, would still lead to its window.
  for (HWND child : CWindowTable::Instance().ChildrenOf(window)) {
    if (m_state->XOf(child)) Detach(child);
  }
  m_state->frames.Forget(window);
  std::lock_guard guard(m_state->lock);
  auto found = m_state->windows.find(window);
  if (found == m_state->windows.end()) return;
  Window x = found->second;
  m_state->windows.erase(found);
  m_state->placements.erase(x);
  m_state->ownerOf.erase(x);
  m_state->reparented.erase(x);
  m_state->mapped.erase(x);
  m_state->alphaWindows.erase(x);
  m_state->backdrops->Forget(x);
  m_state->unmanaged.erase(x);
  m_state->noActivate.erase(x);
  m_state->viewable.erase(x);
  m_state->activateOnMap.erase(x);
  m_state->netStates.erase(x);
  m_state->iconified.erase(x);
  m_state->foreignFocus.erase(x);
  m_state->replays.erase(x);
  m_state->owners.erase(x);
  m_state->input->Detach(x);
  m_state->WakeReader(State::kServeInput);
  XDestroyWindow(m_state->display, x);
  XFlush(m_state->display);
}

void CX11Display::Place(HWND window) {
  Window x = m_state->XOf(window);
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!x || !record) return;
  RECT place = NativePlace(*record);
  const unsigned width = Extent(place.left, place.right);
  const unsigned height = Extent(place.top, place.bottom);
  {
    std::lock_guard guard(m_state->lock);
    Display* d = m_state->display;
    auto placement = m_state->placements.find(x);
    if (placement == m_state->placements.end()) {
      XMoveResizeWindow(d, x, static_cast<int>(place.left), static_cast<int>(place.top), width, height);
    } else {
      const RECT asked{place.left, place.top, place.left + static_cast<LONG>(width), place.top + static_cast<LONG>(height)};
      placement->second.asked = asked;
      // A window that follows where the window manager put it is there already;
      // asking again would start a tug of war with the manager's later moves.
      if (!FollowingDisplayPlace(window) && !SameRect(asked, placement->second.seen)) {
        placement->second.serial = NextRequest(d);
        XMoveResizeWindow(d, x, static_cast<int>(place.left), static_cast<int>(place.top), width, height);
      }
    }
    XFlush(d);
  }
  if (record->IsTopLevel()) m_state->AskFullScreen(window, x);
}

void CX11Display::Show(HWND window, bool visible) {
  Window x = m_state->XOf(window);
  if (!x) return;
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (visible && record && record->IsTopLevel()) m_state->AskFullScreen(window, x);
  std::lock_guard guard(m_state->lock);
  if (visible) {
    XMapRaised(m_state->display, x);
    m_state->mapped.insert(x);
    m_state->KeepOwnedOver(x);
  } else if (record && record->IsTopLevel()) {
    // Withdrawn as the window manager expects: a window hidden before the manager has mapped it would
    // otherwise be mapped by it all the same, and stay on the screen.
    XWithdrawWindow(m_state->display, x, DefaultScreen(m_state->display));
  } else {
    XUnmapWindow(m_state->display, x);
  }
  if (!visible) {
    m_state->mapped.erase(x);
    m_state->activateOnMap.erase(x);
    m_state->backdrops->Forget(x);  // read again as it shows: nothing follows a hidden window's
  }
  XFlush(m_state->display);
}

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
  if (!changes) return;
  if (!mapped.contains(x)) {
    // The window manager reads the states when the window first shows.
    std::vector<Atom> all(asked.begin(), asked.end());
    XChangeProperty(display, x, netState, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(all.data()),
                    static_cast<int>(all.size()));
    return;
  }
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
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, x, netState, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
      const auto* states = reinterpret_cast<const Atom*>(data);
      for (unsigned long i = 0; i < count; ++i) maximised |= states[i] == netMaximizedVert || states[i] == netMaximizedHorz;
      XFree(data);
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

bool CX11Display::BlendsWindows() const {
  std::lock_guard guard(m_state->lock);
  return (m_state->alphaVisual.visual && m_state->compositing->Runs()) || m_state->backdrops->Readable();
}

void CX11Display::State::KeepOwnedOver(Window x) {
  if (WindowManagerRuns(display) && !unmanaged.contains(x)) return;
  for (const auto& [owned, owner] : ownerOf) {
    if (owner != x || !mapped.contains(owned)) continue;
    XRaiseWindow(display, owned);
    KeepOwnedOver(owned);
  }
}

bool CX11Display::LastReportedPlace(HWND window, RECT& place) const {
  const Window x = m_state->XOf(window);
  std::lock_guard guard(m_state->lock);
  auto found = m_state->placements.find(x);
  if (found == m_state->placements.end()) return false;
  place = found->second.seen;
  return true;
}

void CX11Display::Retitle(HWND window) {
  Window x = m_state->XOf(window);
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!x || !record) return;
  std::string title = ToUtf8(record->text);
  std::lock_guard guard(m_state->lock);
  Display* d = m_state->display;
  XStoreName(d, x, title.c_str());
  XChangeProperty(d, x, m_state->netName, m_state->utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  XFlush(d);
}

// The X windows of the window and its siblings take the window table's order, front first.
void CX11Display::Restack(HWND window) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!record) return;
  const Window own = m_state->XOf(window);
  {
    // A floating window only goes up again over everything (a tool bar's upkeep over the show, every few
    // seconds): the windows the window manager stacks keep the order it gave them.
    std::lock_guard guard(m_state->lock);
    if (record->IsTopLevel() && m_state->unmanaged.contains(own)) {
      XRaiseWindow(m_state->display, own);
      m_state->KeepOwnedOver(own);
      XFlush(m_state->display);
      return;
    }
  }
  std::vector<Window> order;
  for (HWND sibling : CWindowTable::Instance().ChildrenOf(record->parent)) {
    if (Window x = m_state->XOf(sibling)) order.push_back(x);
  }
  std::lock_guard guard(m_state->lock);
  if (order.size() >= 2) XRestackWindows(m_state->display, order.data(), static_cast<int>(order.size()));
  // Windows no window manager stacks go back over the other programs' windows, the front one last.
  if (record->IsTopLevel()) {
    for (auto x = order.rbegin(); x != order.rend(); ++x) {
      if (m_state->unmanaged.contains(*x)) XRaiseWindow(m_state->display, *x);
    }
    for (auto x = order.rbegin(); x != order.rend(); ++x) m_state->KeepOwnedOver(*x);
  }
  XFlush(m_state->display);
}

void CX11Display::Reparent(HWND window) {
  Window x = m_state->XOf(window);
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!x || !record) return;
  Window parent = record->IsTopLevel() ? 0 : m_state->XOf(record->parent);
  RECT place = NativePlace(*record);
  std::lock_guard guard(m_state->lock);
  Display* d = m_state->display;
  XReparentWindow(d, x, parent ? parent : DefaultRootWindow(d), static_cast<int>(place.left),
                  static_cast<int>(place.top));
  XFlush(d);
}

void CX11Display::SetOpacity(HWND window, BYTE alpha) {
  Window x = m_state->XOf(window);
  if (!x) return;
  unsigned long value = static_cast<unsigned long>(alpha) * 0x01010101UL;
  {
    std::lock_guard guard(m_state->lock);
    XChangeProperty(m_state->display, x, m_state->opacity, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&value), 1);
    XFlush(m_state->display);
    if (m_state->compositing->Runs() || m_state->alphaWindows.contains(x)) return;
  }
  // Nothing else applies it: the frame goes over what lies below at the new opacity.
  m_state->Repaint(window);
}

void CX11Display::SetIcon(HWND window, const std::vector<uint32_t>& argb, SIZE size) {
  Window x = m_state->XOf(window);
  if (!x || size.cx <= 0 || size.cy <= 0 || argb.size() != static_cast<size_t>(size.cx) * size.cy) return;
  // Format 32 properties travel as longs: width, height, then one pixel per long.
  std::vector<unsigned long> value{static_cast<unsigned long>(size.cx), static_cast<unsigned long>(size.cy)};
  value.insert(value.end(), argb.begin(), argb.end());
  std::lock_guard guard(m_state->lock);
  XChangeProperty(m_state->display, x, m_state->netIcon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(value.data()), static_cast<int>(value.size()));
  XFlush(m_state->display);
}

void CX11Display::Present(HWND window, const uint32_t* pixels, SIZE size, const RECT& changed) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  const bool perPixel = record && record->perPixelAlpha;
  if (record && (perPixel || (record->exStyle & WS_EX_LAYERED))) TakeFittingVisual(window, *record);
  const RECT area = m_state->frames.Store(window, pixels, size, changed);
  if (!record || area.right <= area.left || area.bottom <= area.top) return;
  const Window x = m_state->XOf(window);
  m_state->frames.Read(window, [&](const SFrame& frame) {
    if (perPixel) m_state->ShapeToAlpha(x, frame);
    m_state->PutFrame(x, frame, area, *record);
  });
}

// Where the window is fully clear the pointer reaches what lies below, so a
// dimming layer over a dialog leaves the dialog usable (x11_alpha.h).
void CX11Display::State::ShapeToAlpha(Window x, const SFrame& frame) {
  if (!x || frame.pixels.empty()) return;
  std::vector<XRectangle> shape = PixelsOfAlpha(frame, 1);
  std::lock_guard guard(lock);
  const bool alpha = alphaWindows.contains(x);
  for (int kind : {ShapeBounding, ShapeInput}) {
    if (alpha && kind == ShapeBounding) continue;
    XShapeCombineRectangles(display, x, kind, 0, 0, shape.data(), static_cast<int>(shape.size()), ShapeSet, YXBanded);
  }
}

// A window that takes per-pixel alpha after its X window was made (a toolkit
// window learns it while it is created), or whose screen began or stopped
// blending since, gets an X window of the visual that fits in its place before
// its next such frame, while nothing is inside it yet.
void CX11Display::TakeFittingVisual(HWND window, const SWindowRecord& record) {
  const Window x = m_state->XOf(window);
  if (!x || !record.IsTopLevel()) return;
  bool shown = false;
  {
    std::lock_guard guard(m_state->lock);
    if (m_state->alphaWindows.contains(x) == m_state->WantsAlphaVisual(record)) return;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_state->display, x, &root, &parent, &children, &count)) return;
    if (children) XFree(children);
    if (count > 0) return;
    shown = m_state->mapped.contains(x);
  }
  Detach(window);
  Attach(window);
  if (record.opacity != 255) SetOpacity(window, record.opacity);
  if (shown) Show(window, true);
}

std::vector<SMonitor> CX11Display::Monitors() const {
  std::lock_guard guard(m_state->lock);
  return ReadXMonitors(m_state->display);
}

bool CX11Display::QueryPointer(POINT& position, bool& leftButtonDown) const {
  std::lock_guard guard(m_state->lock);
  Display* d = m_state->display;
  Window root = 0;
  Window child = 0;
  int rootX = 0;
  int rootY = 0;
  int x = 0;
  int y = 0;
  unsigned mask = 0;
  if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rootX, &rootY, &x, &y, &mask)) return false;
  position = POINT{rootX, rootY};
  leftButtonDown = (mask & Button1Mask) != 0;
  return true;
}

unsigned long CX11Display::NativeWindow(HWND window) const { return m_state->XOf(window); }

SFrame CX11Display::Frame(HWND window) const { return m_state->frames.Frame(window); }

bool CX11Display::ReadScreen(const RECT& area, SFrame& frame) const {
  std::lock_guard guard(m_state->lock);
  return ReadXScreen(m_state->display, area, frame);
}

}  // namespace orva::win
