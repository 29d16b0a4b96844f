#include "platform/win/office_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win/last_error.h"
#include "platform/win/messages.h"
#include "platform/win/native_window.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "platform/win/x11_property.h"

namespace {

constexpr uint64_t kOfficeMark = 0x4F46000000000000ull;  // beyond any process id in the high half
constexpr uint64_t kMarkMask = 0xFFFF000000000000ull;
constexpr uint64_t kIdMask = 0x00000000FFFFFFFFull;
// How deep below a window manager's frame the framed window may lie.
constexpr int kFrameDepth = 3;

// Late requests for a window the office just destroyed fail harmlessly.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// What the program gave an office window that the X server does not keep.
struct SPlacement {
  HWND parent = nullptr;
  bool styleSet = false;
  LONG_PTR style = 0;
  // The window manager's states of a top-level window the program hid, handed back as it shows it again.
  bool statesKept = false;
  std::vector<Atom> hiddenStates;
};

// A show key the teacher presses on one of our windows is passed on to the office while she still holds it, and a
// press of a key the keyboard holds is that key's repeat to the X server: the office's show steps on no repeat. So
// the press waits for her to let the key go; a key held down for good gives up waiting soon, as a repeat.
void WaitUntilTheKeyIsLetGo(Display* display, KeyCode code) {
  constexpr auto kLongestPress = std::chrono::milliseconds(600);
  const auto deadline = std::chrono::steady_clock::now() + kLongestPress;
  char keys[32];
  while (std::chrono::steady_clock::now() < deadline) {
    XQueryKeymap(display, keys);
    if ((keys[code / 8] & (1 << (code % 8))) == 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

class CConnection {
 public:
  static CConnection& Instance() {
    static CConnection connection;
    return connection;
  }
  // Runs body with the display under the lock; fallback without a display.
  template <class T, class Body>
  T With(T fallback, Body body) {
    std::lock_guard<std::mutex> held(m_lock);
    if (m_display == nullptr && !m_tried) {
      m_tried = true;
      XInitThreads();
      XSetErrorHandler(IgnoreError);
      m_display = XOpenDisplay(nullptr);
    }
    return m_display != nullptr ? body(m_display) : fallback;
  }
  // Only inside With.
  std::map<Window, SPlacement>& Placements() { return m_placements; }

 private:
  std::map<Window, SPlacement> m_placements;
  std::mutex m_lock;
  Display* m_display = nullptr;
  bool m_tried = false;
};

bool Attributes(Display* display, Window window, XWindowAttributes& attributes) {
  return window != 0 && XGetWindowAttributes(display, window, &attributes) != 0;
}

Window TopLevelOf(Display* display, Window window) {
  const Window root = DefaultRootWindow(display);
  for (Window current = window;;) {
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, current, &rootReturn, &parent, &children, &count) == 0) return window;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) return current;
    current = parent;
  }
}

template <class Visit>
void ForEachTopLevel(Display* display, Visit visit) {
  Window rootReturn = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &rootReturn, &parent, &children, &count) == 0) return;
  // Front first: the query lists from bottom to top.
  for (unsigned int i = count; i-- > 0;) {
    if (visit(children[i])) break;
  }
  if (children != nullptr) XFree(children);
}

bool IsMapped(Display* display, Window window) {
  XWindowAttributes attributes;
  return Attributes(display, window, attributes) && attributes.map_state == IsViewable;
}

// The program a window belongs to, by its class: "" for a window that names none, as a window manager's frame.
std::string ClassNamesOf(Display* display, Window window) {
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint) == 0) return {};
  std::string names = std::string(hint.res_name ? hint.res_name : "") + " " + (hint.res_class ? hint.res_class : "");
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  for (char& c : names) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return names;
}

// A window manager frames each top-level window: the office's class is on
// the window the frame holds, found among the frame's descendants. 0 when none,
// and 0 when the frame holds another program's window, whatever office window
// that program embeds: the frame's own view of a document is no office top-level.
Window OfficeWindowIn(Display* display, Window window, int depth) {
  const std::string names = ClassNamesOf(display, window);
  if (!names.empty()) return names.find("office") != std::string::npos ? window : 0;
  if (depth == 0) return 0;
  Window rootReturn = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, window, &rootReturn, &parent, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) found = OfficeWindowIn(display, children[i], depth - 1);
  if (children != nullptr) XFree(children);
  return found;
}

// The monitors as XRandR reports them; the whole screen when it reports none.
std::vector<XRectangle> MonitorsOf(Display* display) {
  std::vector<XRectangle> monitors;
  int count = 0;
  if (XRRMonitorInfo* found = XRRGetMonitors(display, DefaultRootWindow(display), True, &count)) {
    for (int i = 0; i < count; ++i) {
      monitors.push_back(XRectangle{static_cast<short>(found[i].x), static_cast<short>(found[i].y),
                                    static_cast<unsigned short>(found[i].width),
                                    static_cast<unsigned short>(found[i].height)});
    }
    XRRFreeMonitors(found);
  }
  if (monitors.empty()) {
    const int screen = DefaultScreen(display);
    monitors.push_back(XRectangle{0, 0, static_cast<unsigned short>(DisplayWidth(display, screen)),
                                  static_cast<unsigned short>(DisplayHeight(display, screen))});
  }
  return monitors;
}

bool CoversAMonitor(const XWindowAttributes& window, const std::vector<XRectangle>& monitors) {
  return std::any_of(monitors.begin(), monitors.end(), [&](const XRectangle& monitor) {
    return window.x <= monitor.x && window.y <= monitor.y && window.x + window.width >= monitor.x + monitor.width &&
           window.y + window.height >= monitor.y + monitor.height;
  });
}

KeySym KeySymOf(WPARAM key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return static_cast<KeySym>(std::tolower(key));
  struct SKey {
    WPARAM virtualKey;
    KeySym symbol;
  };
  static constexpr SKey kKeys[] = {
      {VK_RETURN, XK_Return}, {VK_ESCAPE, XK_Escape}, {VK_TAB, XK_Tab},     {0x20, XK_space},
      {0x21, XK_Page_Up},     {0x22, XK_Page_Down},   {0x23, XK_End},       {0x24, XK_Home},
      {0x25, XK_Left},        {0x26, XK_Up},          {0x27, XK_Right},     {0x28, XK_Down},
      {VK_F5, XK_F5},
  };
  for (const SKey& entry : kKeys) {
    if (entry.virtualKey == key) return entry.symbol;
  }
  return NoSymbol;
}

SPlacement PlacementOf(Window window) {
  std::map<Window, SPlacement>& placements = CConnection::Instance().Placements();
  auto found = placements.find(window);
  return found != placements.end() ? found->second : SPlacement{};
}

// Windows the office destroyed take what was kept for them along.
void ForgetDestroyed(Display* display) {
  std::erase_if(CConnection::Instance().Placements(), [&](const auto& entry) {
    XWindowAttributes attributes;
    return !Attributes(display, entry.first, attributes);
  });
}

// Where a child's place (0, 0) lies in the parent's X window, which covers the whole window.
POINT ClientOriginInWindow(HWND parent) {
  RECT outer{};
  POINT origin{0, 0};
  if (parent == nullptr || !GetWindowRect(parent, &outer) || !ClientToScreen(parent, &origin)) return POINT{0, 0};
  return POINT{origin.x - outer.left, origin.y - outer.top};
}

void Map(Display* display, Window window, bool visible) {
  visible ? XMapRaised(display, window) : XUnmapWindow(display, window);
  XSync(display, False);
}

// A window the window manager shows or keeps iconic, as it says on the window itself.
bool ManagedByWindowManager(Display* display, Window window) {
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  const std::vector<long> state = orva::win::ReadLongProperty(display, window, wmState, wmState, 64);
  return !state.empty() && state.front() != WithdrawnState;
}

std::vector<Atom> NetStatesOf(Display* display, Window window) {
  const std::vector<long> states =
      orva::win::ReadLongProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 64);
  return std::vector<Atom>(states.begin(), states.end());
}

// Unmapped, a managed window is withdrawn and the window manager drops its states; one it has not yet let go
// would drop the states handed back to it.
void AwaitWithdrawn(Display* display, Window window) {
  for (int waited = 0; waited < 200 && ManagedByWindowManager(display, window); ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A client message of a type no program knows: the office's loop wakes for it, runs what is due and drops it.
BOOL WakeOffice(HWND window) {
  return CConnection::Instance().With<BOOL>(FALSE, [&](Display* display) {
    const Window own = OfficeXWindowOf(window);
    XWindowAttributes attributes;
    if (!Attributes(display, own, attributes)) return FALSE;
    XEvent wake{};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = own;
    wake.xclient.message_type = XInternAtom(display, "_ORVASHOW_WAKE", False);
    wake.xclient.format = 32;
    XSendEvent(display, own, False, NoEventMask, &wake);
    XSync(display, False);
    return TRUE;
  });
}

}  // namespace

HWND OfficeWindowHandle(int64_t xWindow) {
  if (xWindow == 0) return nullptr;
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(kOfficeMark | (static_cast<uint64_t>(xWindow) & kIdMask)));
}

bool IsOfficeWindowHandle(HWND window) {
  return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window)) & kMarkMask) == kOfficeMark;
}

unsigned long OfficeXWindowOf(HWND window) {
  if (!IsOfficeWindowHandle(window)) return 0;
  return static_cast<unsigned long>(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window)) & kIdMask);
}

HWND FindOfficeShowWindow() {
  return CConnection::Instance().With<HWND>(nullptr, [](Display* display) -> HWND {
    const std::vector<XRectangle> monitors = MonitorsOf(display);
    Window found = 0;
    ForEachTopLevel(display, [&](Window window) {
      XWindowAttributes attributes;
      if (!Attributes(display, window, attributes) || attributes.map_state != IsViewable) return false;
      if (!CoversAMonitor(attributes, monitors)) return false;
      found = OfficeWindowIn(display, window, kFrameDepth);
      return found != 0;
    });
    return OfficeWindowHandle(static_cast<int64_t>(found));
  });
}

namespace orva::win {

BOOL OfficeWindowExists(HWND window) {
  return CConnection::Instance().With<BOOL>(FALSE, [&](Display* display) {
    XWindowAttributes attributes;
    return Attributes(display, OfficeXWindowOf(window), attributes) ? TRUE : FALSE;
  });
}

BOOL OfficeWindowVisible(HWND window) {
  return CConnection::Instance().With<BOOL>(FALSE, [&](Display* display) {
    return IsMapped(display, OfficeXWindowOf(window)) ? TRUE : FALSE;
  });
}

BOOL OfficeWindowRect(HWND window, RECT* rect) {
  if (rect == nullptr) return FALSE;
  return CConnection::Instance().With<BOOL>(FALSE, [&](Display* display) {
    const Window own = OfficeXWindowOf(window);
    XWindowAttributes attributes;
    Window child = 0;
    int left = 0;
    int top = 0;
    if (!Attributes(display, own, attributes) ||
        !XTranslateCoordinates(display, own, DefaultRootWindow(display), 0, 0, &left, &top, &child)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    *rect = RECT{left, top, left + attributes.width, top + attributes.height};
    return TRUE;
  });
}

HWND OfficeLastActivePopup(HWND window) {
  return CConnection::Instance().With<HWND>(window, [&](Display* display) {
    const Window own = OfficeXWindowOf(window);
    XWindowAttributes attributes;
    if (!Attributes(display, own, attributes)) return window;
    const Window top = TopLevelOf(display, own);
    HWND popup = window;
    ForEachTopLevel(display, [&](Window candidate) {
      Window owner = 0;
      if (candidate == top || XGetTransientForHint(display, candidate, &owner) == 0) return false;
      if ((owner != top && owner != own) || !IsMapped(display, candidate)) return false;
      popup = OfficeWindowHandle(static_cast<int64_t>(candidate));
      return true;
    });
    return popup;
  });
}

BOOL OfficeSetForeground(HWND window) {
  return CConnection::Instance().With<BOOL>(FALSE, [&](Display* display) {
    const Window own = OfficeXWindowOf(window);
    if (!IsMapped(display, own)) return FALSE;
    XRaiseWindow(display, TopLevelOf(display, own));
    XSetInputFocus(display, own, RevertToParent, CurrentTime);
    XSync(display, False);
    return TRUE;
  });
}

BOOL OfficePostMessage(HWND window, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_NULL) return WakeOffice(window);
  if (message != WM_KEYDOWN && message != WM_KEYUP) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return CConnection::Instance().With<BOOL>(FALSE, [&](Display* display) {
    const Window own = OfficeXWindowOf(window);
    const KeySym symbol = KeySymOf(wParam);
    const KeyCode code = symbol != NoSymbol ? XKeysymToKeycode(display, symbol) : 0;
    if (code == 0 || !IsMapped(display, own)) return FALSE;
    // The key goes where the keyboard is: the addressed window takes it first.
    XSetInputFocus(display, own, RevertToParent, CurrentTime);
    if (message == WM_KEYDOWN) WaitUntilTheKeyIsLetGo(display, code);
    XTestFakeKeyEvent(display, code, message == WM_KEYDOWN ? True : False, CurrentTime);
    XSync(display, False);
    return TRUE;
  });
}

HWND OfficeSetParent(HWND window, HWND parent) {
  const Window parentX = parent != nullptr ? GetNativeXWindow(parent) : 0;
  if (parent != nullptr && parentX == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const POINT origin = ClientOriginInWindow(parent);
  DWORD error = ERROR_INVALID_WINDOW_HANDLE;
  HWND previous = CConnection::Instance().With<HWND>(nullptr, [&](Display* display) -> HWND {
    const Window own = OfficeXWindowOf(window);
    XWindowAttributes attributes;
    if (!Attributes(display, own, attributes)) return nullptr;
    XReparentWindow(display, own, parentX != 0 ? parentX : DefaultRootWindow(display), origin.x, origin.y);
    XSync(display, False);
    ForgetDestroyed(display);
    error = ERROR_SUCCESS;
    return std::exchange(CConnection::Instance().Placements()[own].parent, parent);
  });
  if (previous == nullptr) SetLastError(error);  // the desktop as the previous parent is no failure
  return previous;
}

HWND OfficeParent(HWND window) {
  return CConnection::Instance().With<HWND>(nullptr, [&](Display*) { return PlacementOf(OfficeXWindowOf(window)).parent; });
}

BOOL OfficeMoveWindow(HWND window, int x, int y, int width, int height) {
  const POINT origin = ClientOriginInWindow(OfficeParent(window));
  return CConnection::Instance().With<BOOL>(FALSE, [&](Display* display) {
    const Window own = OfficeXWindowOf(window);
    XWindowAttributes attributes;
    if (!Attributes(display, own, attributes)) return FALSE;
    // X has no empty windows.
    XMoveResizeWindow(display, own, x + origin.x, y + origin.y, static_cast<unsigned>(std::max(width, 1)),
                      static_cast<unsigned>(std::max(height, 1)));
    XSync(display, False);
    return TRUE;
  });
}

BOOL OfficeShowWindow(HWND window, int command) {
  return CConnection::Instance().With<BOOL>(FALSE, [&](Display* display) {
    const Window own = OfficeXWindowOf(window);
    XWindowAttributes attributes;
    if (!Attributes(display, own, attributes)) return FALSE;
    const bool wasVisible = attributes.map_state != IsUnmapped;
    const bool visible = command != SW_HIDE && command != SW_MINIMIZE;
    SPlacement& placement = CConnection::Instance().Placements()[own];
    placement.style = visible ? (placement.style | WS_VISIBLE) : (placement.style & ~static_cast<LONG_PTR>(WS_VISIBLE));
    // A hidden window keeps its state: the office's show, hidden while the teacher is on the desktop, comes back
    // full screen and not as a window the manager frames anew.
    if (!visible && wasVisible && ManagedByWindowManager(display, own)) {
      placement.hiddenStates = NetStatesOf(display, own);
      placement.statesKept = true;
    } else if (visible && !wasVisible && placement.statesKept) {
      AwaitWithdrawn(display, own);
      XChangeProperty(display, own, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(placement.hiddenStates.data()),
                      static_cast<int>(placement.hiddenStates.size()));
      placement.statesKept = false;
    }
    Map(display, own, visible);
    return wasVisible ? TRUE : FALSE;
  });
}

LONG_PTR OfficeWindowStyle(HWND window) {
  return CConnection::Instance().With<LONG_PTR>(0, [&](Display* display) -> LONG_PTR {
    const Window own = OfficeXWindowOf(window);
    XWindowAttributes attributes;
    if (!Attributes(display, own, attributes)) return 0;
    const SPlacement placement = PlacementOf(own);
    LONG_PTR style = placement.styleSet ? placement.style : (placement.parent != nullptr ? WS_CHILD : 0);
    style &= ~static_cast<LONG_PTR>(WS_VISIBLE);
    return attributes.map_state != IsUnmapped ? (style | WS_VISIBLE) : style;
  });
}

LONG_PTR OfficeSetWindowStyle(HWND window, LONG_PTR style) {
  const LONG_PTR previous = OfficeWindowStyle(window);
  const bool done = CConnection::Instance().With<bool>(false, [&](Display* display) {
    const Window own = OfficeXWindowOf(window);
    XWindowAttributes attributes;
    if (!Attributes(display, own, attributes)) return false;
    SPlacement& placement = CConnection::Instance().Placements()[own];
    placement.styleSet = true;
    placement.style = style;
    const bool visible = (style & WS_VISIBLE) != 0;
    if (visible != (attributes.map_state != IsUnmapped)) Map(display, own, visible);
    return true;
  });
  SetLastError(done ? ERROR_SUCCESS : ERROR_INVALID_WINDOW_HANDLE);
  return done ? previous : 0;
}

}  // namespace orva::win
