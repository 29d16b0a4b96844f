#include "platform/win/x11_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/shape.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/display_frames.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer_input.h"
#include "platform/win/utf8.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_table.h"
#include "platform/win/window_update.h"

namespace orva::win {

namespace {

struct SKeyMapping {
  KeySym sym;
  WPARAM virtualKey;
  wchar_t character;  // 0: no WM_CHAR
};

const SKeyMapping kKeys[] = {
    {XK_Return, 0x0D, L'\r'}, {XK_KP_Enter, 0x0D, L'\r'}, {XK_BackSpace, 0x08, 0x08}, {XK_Tab, 0x09, L'\t'},
    {XK_Escape, 0x1B, 0x1B},  {XK_Left, 0x25, 0},         {XK_Up, 0x26, 0},          {XK_Right, 0x27, 0},
    {XK_Down, 0x28, 0},       {XK_Delete, 0x2E, 0},       {XK_Home, 0x24, 0},        {XK_End, 0x23, 0},
    {XK_Prior, 0x21, 0},      {XK_Next, 0x22, 0},         {XK_Shift_L, 0x10, 0},     {XK_Shift_R, 0x10, 0},
    {XK_Control_L, 0x11, 0},  {XK_Control_R, 0x11, 0},    {XK_Alt_L, 0x12, 0},       {XK_Alt_R, 0x12, 0},
};

constexpr long kEventMask = ExposureMask | PointerMotionMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask |
                            KeyReleaseMask | FocusChangeMask | StructureNotifyMask | LeaveWindowMask;

// The virtual key of a key symbol: letters and digits as their upper-case
// characters, function keys from 0x70, the table above, else the symbol itself.
WPARAM VirtualKeyOf(KeySym sym, wchar_t& character) {
  character = 0;
  for (const SKeyMapping& mapping : kKeys) {
    if (mapping.sym == sym) {
      character = mapping.character;
      return mapping.virtualKey;
    }
  }
  if (sym >= XK_F1 && sym <= XK_F24) return 0x70 + (sym - XK_F1);
  if (sym >= XK_a && sym <= XK_z) return 'A' + (sym - XK_a);
  return static_cast<WPARAM>(sym & 0xFFFF);
}


}  // namespace

struct CX11Display::State {
  Display* painter = nullptr;  // every thread's requests, under `lock`
  Display* reader = nullptr;   // the reader thread's events
  int wakeFds[2] = {-1, -1};
  std::thread thread;
  mutable std::mutex lock;
  std::map<HWND, Window> windows;
  std::map<Window, HWND> owners;
  // Sizes given to X windows whose configure notices have not come back yet:
  // a notice of one of them echoes the layer's own request, maybe a request
  // overtaken since, and must not resize the window back. A restacking sends a
  // notice too, with the size the window had then, so while a size is still
  // awaited, and for the size last given, no notice counts as the user's.
  struct SPlacedSizes {
    std::deque<std::pair<int, int>> awaited;
    std::pair<int, int> last{0, 0};
  };
  std::map<Window, SPlacedSizes> placedSizes;
  CDisplayFrames frames;
  Atom deleteWindow = 0;
  Atom opacity = 0;
  Atom motifHints = 0;
  Atom netName = 0;
  Atom netIcon = 0;
  Atom utf8 = 0;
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
  bool EchoesOwnPlace(const XConfigureEvent& configure);
  void Deliver(const XEvent& event);
  void DeliverButton(HWND window, const XButtonEvent& button);
  void DeliverKey(HWND window, const XKeyEvent& key, bool press);
  void Repaint(HWND window);
  void PutFrame(Window x, const SFrame& frame);
  void CutOutClearPixels(Window x, const SFrame& frame);
};

// A window destroyed with its X parent is gone on the server before its own
// turn comes; such late requests fail harmlessly instead of ending the process.
static int IgnoreError(Display*, XErrorEvent*) { return 0; }

std::unique_ptr<CX11Display> CX11Display::Open() {
  XInitThreads();
  XSetErrorHandler(IgnoreError);
  auto state = std::make_unique<State>();
  state->painter = XOpenDisplay(nullptr);
  if (!state->painter) return nullptr;
  state->reader = XOpenDisplay(nullptr);
  if (!state->reader || pipe(state->wakeFds) != 0) {
    if (state->reader) XCloseDisplay(state->reader);
    XCloseDisplay(state->painter);
    return nullptr;
  }
  state->deleteWindow = XInternAtom(state->painter, "WM_DELETE_WINDOW", False);
  state->opacity = XInternAtom(state->painter, "_NET_WM_WINDOW_OPACITY", False);
  state->motifHints = XInternAtom(state->painter, "_MOTIF_WM_HINTS", False);
  state->netName = XInternAtom(state->painter, "_NET_WM_NAME", False);
  state->netIcon = XInternAtom(state->painter, "_NET_WM_ICON", False);
  state->utf8 = XInternAtom(state->painter, "UTF8_STRING", False);
  State* raw = state.get();
  state->thread = std::thread([raw] { raw->Read(); });
  return std::unique_ptr<CX11Display>(new CX11Display(std::move(state)));
}

CX11Display::CX11Display(std::unique_ptr<State> state) : m_state(std::move(state)) {}

CX11Display::~CX11Display() {
  char stop = 1;
  (void)!write(m_state->wakeFds[1], &stop, 1);
  m_state->thread.join();
  {
    std::lock_guard guard(m_state->lock);
    for (auto& [window, x] : m_state->windows) XDestroyWindow(m_state->painter, x);
  }
  XCloseDisplay(m_state->reader);
  XCloseDisplay(m_state->painter);
  close(m_state->wakeFds[0]);
  close(m_state->wakeFds[1]);
}

void CX11Display::State::Read() {
  pollfd fds[2] = {{ConnectionNumber(reader), POLLIN, 0}, {wakeFds[0], POLLIN, 0}};
  for (;;) {
    while (XPending(reader)) {
      XEvent event;
      XNextEvent(reader, &event);
      Deliver(event);
    }
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
  }
}

void CX11Display::State::Deliver(const XEvent& event) {
  HWND window = Owner(event.xany.window);
  if (!window) return;
  switch (event.type) {
    case Expose:
      if (event.xexpose.count == 0) Repaint(window);
      break;
    case MotionNotify:
      PostMessage(window, WM_ORVA_POINTER, kPointerMove,
                  PackScreenPoint(POINT{event.xmotion.x_root, event.xmotion.y_root}));
      break;
    case ButtonPress:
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
    case FocusIn:
      PostMessage(window, WM_SETFOCUS, 0, 0);
      break;
    case FocusOut:
      PostMessage(window, WM_KILLFOCUS, 0, 0);
      break;
    case ConfigureNotify: {
      std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
      if (record && record->IsTopLevel() && !EchoesOwnPlace(event.xconfigure)) {
        PostMessage(window, WM_ORVA_DISPLAYRESIZED, 0,
                    MAKELPARAM(static_cast<WORD>(event.xconfigure.width), static_cast<WORD>(event.xconfigure.height)));
      }
      break;
    }
    case ClientMessage:
      if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) PostMessage(window, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

bool CX11Display::State::EchoesOwnPlace(const XConfigureEvent& configure) {
  std::lock_guard guard(lock);
  auto found = placedSizes.find(configure.window);
  if (found == placedSizes.end()) return false;
  std::deque<std::pair<int, int>>& sizes = found->second.awaited;
  const std::pair size{configure.width, configure.height};
  auto echoed = std::find(sizes.begin(), sizes.end(), size);
  // The size last given is the window's own, however often a restacking repeats it.
  if (echoed == sizes.end()) return !sizes.empty() || size == found->second.last;
  sizes.erase(sizes.begin(), echoed + 1);
  return true;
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

void CX11Display::State::DeliverKey(HWND window, const XKeyEvent& key, bool press) {
  XKeyEvent copy = key;
  char bytes[8] = {};
  KeySym sym = 0;
  int count = XLookupString(&copy, bytes, sizeof bytes, &sym, nullptr);
  wchar_t character = 0;
  WPARAM virtualKey = VirtualKeyOf(sym, character);
  NoteKeyInput(virtualKey, press);
  bool alt = (key.state & Mod1Mask) != 0 || sym == XK_Alt_L || sym == XK_Alt_R;
  CWindowTable& table = CWindowTable::Instance();
  HWND focus = table.Focus();
  HWND target = focus && table.TopLevelOf(focus) == table.TopLevelOf(window) ? focus : window;
  UINT message = alt ? (press ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (press ? WM_KEYDOWN : WM_KEYUP);
  PostMessage(target, message, virtualKey, alt ? (1 << 29) : 0);
  if (!press || alt) return;
  if (character) {
    PostMessage(target, WM_CHAR, character, 0);
  } else if (count == 1 && static_cast<unsigned char>(bytes[0]) >= 0x20) {
    PostMessage(target, WM_CHAR, static_cast<unsigned char>(bytes[0]), 0);
  } else if (count == 0 && sym >= 0x20 && sym < 0x110000 && sym < XK_Shift_L) {
    PostMessage(target, WM_CHAR, static_cast<WPARAM>(sym), 0);
  }
}

void CX11Display::State::Repaint(HWND window) {
  SFrame frame = frames.Frame(window);
  if (frame.pixels.empty()) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    return;
  }
  PutFrame(XOf(window), frame);
}

void CX11Display::State::PutFrame(Window x, const SFrame& frame) {
  if (!x || frame.pixels.empty()) return;
  std::lock_guard guard(lock);
  Display* d = painter;
  int screen = DefaultScreen(d);
  size_t bytes = frame.pixels.size() * 4;
  // XDestroyImage frees the buffer it was given, so the image gets its own copy.
  auto* copy = static_cast<char*>(malloc(bytes));
  if (!copy) return;
  std::memcpy(copy, frame.pixels.data(), bytes);
  XImage* image = XCreateImage(d, DefaultVisual(d, screen), static_cast<unsigned>(DefaultDepth(d, screen)), ZPixmap, 0,
                               copy, static_cast<unsigned>(frame.size.cx), static_cast<unsigned>(frame.size.cy), 32, 0);
  if (!image) {
    free(copy);
    return;
  }
  XPutImage(d, x, DefaultGC(d, screen), image, 0, 0, 0, 0, static_cast<unsigned>(frame.size.cx),
            static_cast<unsigned>(frame.size.cy));
  XDestroyImage(image);
  XFlush(d);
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
  Window x = 0;
  {
    std::lock_guard guard(m_state->lock);
    Display* d = m_state->painter;
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    x = XCreateWindow(d, parent ? parent : DefaultRootWindow(d), static_cast<int>(place.left),
                      static_cast<int>(place.top), Extent(place.left, place.right), Extent(place.top, place.bottom), 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWBackPixmap, &attributes);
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
    }
    XSync(d, False);
    m_state->windows[window] = x;
    m_state->owners[x] = window;
  }
  XSelectInput(m_state->reader, x, kEventMask);
  XFlush(m_state->reader);
  Retitle(window);
}

void CX11Display::Detach(HWND window) {
  m_state->frames.Forget(window);
  std::lock_guard guard(m_state->lock);
  auto found = m_state->windows.find(window);
  if (found == m_state->windows.end()) return;
  Window x = found->second;
  m_state->windows.erase(found);
  m_state->placedSizes.erase(x);
  // Children of the X window go with it; forget them too.
  for (auto it = m_state->owners.begin(); it != m_state->owners.end();) {
    if (it->first == x) {
      it = m_state->owners.erase(it);
    } else {
      ++it;
    }
  }
  XDestroyWindow(m_state->painter, x);
  XFlush(m_state->painter);
}

void CX11Display::Place(HWND window) {
  Window x = m_state->XOf(window);
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!x || !record) return;
  RECT place = NativePlace(*record);
  std::lock_guard guard(m_state->lock);
  XMoveResizeWindow(m_state->painter, x, static_cast<int>(place.left), static_cast<int>(place.top),
                    Extent(place.left, place.right), Extent(place.top, place.bottom));
  if (record->IsTopLevel()) {
    // Only a new size is awaited: a request that keeps the size may send no
    // notice, and awaiting it would hold off the user's next resize. Enough are
    // kept that a burst of placements (a frame laying out its panes and shadows
    // at start-up) never lets an early echo pass as the user's size.
    constexpr size_t kAwaited = 64;
    State::SPlacedSizes& placed = m_state->placedSizes[x];
    const std::pair<int, int> size{static_cast<int>(Extent(place.left, place.right)),
                                   static_cast<int>(Extent(place.top, place.bottom))};
    if (size != placed.last) {
      placed.last = size;
      placed.awaited.push_back(size);
      if (placed.awaited.size() > kAwaited) placed.awaited.pop_front();
    }
  }
  XFlush(m_state->painter);
}

void CX11Display::Show(HWND window, bool visible) {
  Window x = m_state->XOf(window);
  if (!x) return;
  std::lock_guard guard(m_state->lock);
  visible ? XMapRaised(m_state->painter, x) : XUnmapWindow(m_state->painter, x);
  XFlush(m_state->painter);
}

void CX11Display::Retitle(HWND window) {
  Window x = m_state->XOf(window);
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!x || !record) return;
  std::string title = ToUtf8(record->text);
  std::lock_guard guard(m_state->lock);
  Display* d = m_state->painter;
  XStoreName(d, x, title.c_str());
  XChangeProperty(d, x, m_state->netName, m_state->utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  XFlush(d);
}

// The X windows of the window and its siblings take the window table's order, front first.
void CX11Display::Restack(HWND window) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!record) return;
  std::vector<Window> order;
  for (HWND sibling : CWindowTable::Instance().ChildrenOf(record->parent)) {
    if (Window x = m_state->XOf(sibling)) order.push_back(x);
  }
  if (order.size() < 2) return;
  std::lock_guard guard(m_state->lock);
  XRestackWindows(m_state->painter, order.data(), static_cast<int>(order.size()));
  XFlush(m_state->painter);
}

void CX11Display::Reparent(HWND window) {
  Window x = m_state->XOf(window);
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (!x || !record) return;
  Window parent = record->IsTopLevel() ? 0 : m_state->XOf(record->parent);
  RECT place = NativePlace(*record);
  std::lock_guard guard(m_state->lock);
  Display* d = m_state->painter;
  XReparentWindow(d, x, parent ? parent : DefaultRootWindow(d), static_cast<int>(place.left),
                  static_cast<int>(place.top));
  XFlush(d);
}

void CX11Display::SetOpacity(HWND window, BYTE alpha) {
  Window x = m_state->XOf(window);
  if (!x) return;
  unsigned long value = static_cast<unsigned long>(alpha) * 0x01010101UL;
  std::lock_guard guard(m_state->lock);
  XChangeProperty(m_state->painter, x, m_state->opacity, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&value), 1);
  XFlush(m_state->painter);
}

void CX11Display::SetIcon(HWND window, const std::vector<uint32_t>& argb, SIZE size) {
  Window x = m_state->XOf(window);
  if (!x || size.cx <= 0 || size.cy <= 0 || argb.size() != static_cast<size_t>(size.cx) * size.cy) return;
  // Format 32 properties travel as longs: width, height, then one pixel per long.
  std::vector<unsigned long> value{static_cast<unsigned long>(size.cx), static_cast<unsigned long>(size.cy)};
  value.insert(value.end(), argb.begin(), argb.end());
  std::lock_guard guard(m_state->lock);
  XChangeProperty(m_state->painter, x, m_state->netIcon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(value.data()), static_cast<int>(value.size()));
  XFlush(m_state->painter);
}

void CX11Display::Present(HWND window, const uint32_t* pixels, SIZE size) {
  m_state->frames.Store(window, pixels, size);
  const Window x = m_state->XOf(window);
  const SFrame frame = m_state->frames.Frame(window);
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  if (record && record->perPixelAlpha) m_state->CutOutClearPixels(x, frame);
  m_state->PutFrame(x, frame);
}

// A layered window with per-pixel alpha is cut away where it is fully
// transparent: what lies below shows there and takes the pointer, so a
// dimming layer over a dialog leaves the dialog visible and usable. (With no
// alpha channel on the server, its translucent parts show solid.)
void CX11Display::State::CutOutClearPixels(Window x, const SFrame& frame) {
  if (!x || frame.pixels.empty()) return;
  std::vector<XRectangle> input;  // the pixels that are not fully clear
  std::vector<XRectangle> row;
  size_t bandStart = 0;  // where the rows equal to the last one begin in `input`
  for (int y = 0; y < frame.size.cy; ++y) {
    row.clear();
    const uint32_t* line = frame.pixels.data() + static_cast<size_t>(y) * frame.size.cx;
    for (int left = 0; left < frame.size.cx;) {
      if ((line[left] >> 24) == 0) {
        ++left;
        continue;
      }
      int right = left;
      while (right < frame.size.cx && (line[right] >> 24) != 0) ++right;
      row.push_back(XRectangle{static_cast<short>(left), static_cast<short>(y), static_cast<unsigned short>(right - left), 1});
      left = right;
    }
    const bool sameAsLast = y > 0 && input.size() - bandStart == row.size() &&
                            std::equal(row.begin(), row.end(), input.begin() + static_cast<std::ptrdiff_t>(bandStart),
                                       [](const XRectangle& a, const XRectangle& b) {
                                         return a.x == b.x && a.width == b.width;
                                       });
    if (sameAsLast) {
      for (size_t i = bandStart; i < input.size(); ++i) ++input[i].height;
    } else {
      bandStart = input.size();
      input.insert(input.end(), row.begin(), row.end());
    }
  }
  std::lock_guard guard(lock);
  for (int kind : {ShapeBounding, ShapeInput}) {
    XShapeCombineRectangles(painter, x, kind, 0, 0, input.data(), static_cast<int>(input.size()), ShapeSet, YXBanded);
  }
}

std::vector<SMonitor> CX11Display::Monitors() const {
  std::lock_guard guard(m_state->lock);
  Display* d = m_state->painter;
  Window root = DefaultRootWindow(d);
  std::vector<SMonitor> monitors;
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(d, root);
  RROutput primary = XRRGetOutputPrimary(d, root);
  RRCrtc primaryCrtc = 0;
  if (resources && primary) {
    if (XRROutputInfo* output = XRRGetOutputInfo(d, resources, primary)) {
      primaryCrtc = output->crtc;
      XRRFreeOutputInfo(output);
    }
  }
  for (int i = 0; resources && i < resources->ncrtc; ++i) {
    XRRCrtcInfo* crtc = XRRGetCrtcInfo(d, resources, resources->crtcs[i]);
    if (!crtc) continue;
    if (crtc->mode != None && crtc->width > 0 && crtc->height > 0) {
      SMonitor monitor;
      monitor.rect = RECT{crtc->x, crtc->y, crtc->x + static_cast<LONG>(crtc->width),
                          crtc->y + static_cast<LONG>(crtc->height)};
      monitor.work = monitor.rect;
      monitor.primary = resources->crtcs[i] == primaryCrtc;
      monitors.push_back(monitor);
    }
    XRRFreeCrtcInfo(crtc);
  }
  if (resources) XRRFreeScreenResources(resources);
  if (monitors.empty()) {
    int screen = DefaultScreen(d);
    SMonitor whole;
    whole.rect = RECT{0, 0, DisplayWidth(d, screen), DisplayHeight(d, screen)};
    whole.work = whole.rect;
    monitors.push_back(whole);
  }
  if (std::none_of(monitors.begin(), monitors.end(), [](const SMonitor& m) { return m.primary; })) {
    monitors.front().primary = true;
  }
  std::stable_partition(monitors.begin(), monitors.end(), [](const SMonitor& m) { return m.primary; });
  return monitors;
}

bool CX11Display::QueryPointer(POINT& position, bool& leftButtonDown) const {
  std::lock_guard guard(m_state->lock);
  Display* d = m_state->painter;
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

}  // namespace orva::win
