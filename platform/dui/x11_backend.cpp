#include "platform/dui/x11_backend.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/message_queue.h"
#include "platform/win/messages.h"

namespace DuiLib {

namespace {

// X keysyms of the keys that arrive as virtual keys rather than characters.
struct KeyMapping {
  KeySym sym;
  WPARAM virtualKey;
  wchar_t character;  // 0: no WM_CHAR
};

const KeyMapping kKeys[] = {
    {XK_Return, 0x0D, L'\r'}, {XK_KP_Enter, 0x0D, L'\r'}, {XK_BackSpace, 0x08, 0x08}, {XK_Tab, 0x09, L'\t'},
    {XK_Escape, 0x1B, 0x1B},  {XK_Left, 0x25, 0},         {XK_Up, 0x26, 0},          {XK_Right, 0x27, 0},
    {XK_Down, 0x28, 0},       {XK_Delete, 0x2E, 0},
};

LPARAM PointParam(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

}  // namespace

struct CX11Backend::State {
  Display* painter = nullptr;  // the window thread's connection
  Display* reader = nullptr;   // the reader thread's connection
  int wakeFds[2] = {-1, -1};
  std::thread thread;
  mutable std::mutex mutex;
  std::map<HWND, Window> windows;
  std::map<Window, HWND> owners;
  Atom deleteWindow = 0;
  Atom opacity = 0;

  void Read();
  void Deliver(const XEvent& event);
};

std::unique_ptr<CX11Backend> CX11Backend::Open() {
  // The reader connection is also touched from the window thread (selecting a new window's events).
  XInitThreads();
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
  State* raw = state.get();
  state->thread = std::thread([raw] { raw->Read(); });
  return std::unique_ptr<CX11Backend>(new CX11Backend(std::move(state)));
}

CX11Backend::CX11Backend(std::unique_ptr<State> state) : m_state(std::move(state)) {}

CX11Backend::~CX11Backend() {
  char stop = 1;
  (void)!write(m_state->wakeFds[1], &stop, 1);
  m_state->thread.join();
  for (auto& [hwnd, window] : m_state->windows) XDestroyWindow(m_state->painter, window);
  XCloseDisplay(m_state->reader);
  XCloseDisplay(m_state->painter);
  close(m_state->wakeFds[0]);
  close(m_state->wakeFds[1]);
}

void CX11Backend::State::Read() {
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

void CX11Backend::State::Deliver(const XEvent& event) {
  HWND hwnd = nullptr;
  {
    std::lock_guard lock(mutex);
    auto it = owners.find(event.xany.window);
    if (it == owners.end()) return;
    hwnd = it->second;
  }
  switch (event.type) {
    case Expose:
      if (event.xexpose.count == 0) PostMessage(hwnd, WM_PAINT, 0, 0);
      break;
    case MotionNotify:
      PostMessage(hwnd, WM_MOUSEMOVE, 0, PointParam(event.xmotion.x, event.xmotion.y));
      break;
    case ButtonPress:
    case ButtonRelease: {
      const XButtonEvent& b = event.xbutton;
      bool press = event.type == ButtonPress;
      if (b.button == Button4 || b.button == Button5) {
        if (press) PostMessage(hwnd, WM_MOUSEWHEEL, static_cast<WPARAM>(b.button == Button4 ? 120 : -120) << 16,
                               PointParam(b.x_root, b.y_root));
      } else if (b.button == Button1) {
        PostMessage(hwnd, press ? WM_LBUTTONDOWN : WM_LBUTTONUP, press ? 1 : 0, PointParam(b.x, b.y));
      } else if (b.button == Button3) {
        PostMessage(hwnd, press ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, PointParam(b.x, b.y));
      }
      break;
    }
    case KeyPress:
    case KeyRelease: {
      XKeyEvent key = event.xkey;
      char bytes[8] = {};
      KeySym sym = 0;
      int count = XLookupString(&key, bytes, sizeof bytes, &sym, nullptr);
      bool press = event.type == KeyPress;
      for (const KeyMapping& mapping : kKeys) {
        if (mapping.sym != sym) continue;
        PostMessage(hwnd, press ? WM_KEYDOWN : WM_KEYUP, mapping.virtualKey, 0);
        if (press && mapping.character) PostMessage(hwnd, WM_CHAR, mapping.character, 0);
        return;
      }
      PostMessage(hwnd, press ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(sym & 0xFFFF), 0);
      if (press && count == 1 && static_cast<unsigned char>(bytes[0]) >= 0x20) {
        PostMessage(hwnd, WM_CHAR, static_cast<unsigned char>(bytes[0]), 0);
      } else if (press && sym >= 0x20 && sym < 0x110000 && count == 0) {
        PostMessage(hwnd, WM_CHAR, static_cast<WPARAM>(sym), 0);
      }
      break;
    }
    case LeaveNotify:
      PostMessage(hwnd, WM_MOUSELEAVE, 0, 0);
      break;
    case FocusIn:
      PostMessage(hwnd, WM_SETFOCUS, 0, 0);
      break;
    case FocusOut:
      PostMessage(hwnd, WM_KILLFOCUS, 0, 0);
      break;
    case ConfigureNotify:
      PostMessage(hwnd, WM_APP_DUI_DISPLAYRESIZED, 0,
                  MAKELPARAM(static_cast<WORD>(event.xconfigure.width), static_cast<WORD>(event.xconfigure.height)));
      break;
    case ClientMessage:
      if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) PostMessage(hwnd, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

void CX11Backend::Attach(HWND window, RECT rc) {
  Display* d = m_state->painter;
  unsigned width = static_cast<unsigned>(std::max<LONG>(rc.right - rc.left, 1));
  unsigned height = static_cast<unsigned>(std::max<LONG>(rc.bottom - rc.top, 1));
  Window x = XCreateSimpleWindow(d, DefaultRootWindow(d), static_cast<int>(rc.left), static_cast<int>(rc.top), width,
                                 height, 0, 0, 0);
  XSetWMProtocols(d, x, &m_state->deleteWindow, 1);
  XSizeHints hints{};
  hints.flags = PPosition | PSize;
  hints.x = static_cast<int>(rc.left);
  hints.y = static_cast<int>(rc.top);
  XSetWMNormalHints(d, x, &hints);
  XFlush(d);
  {
    std::lock_guard lock(m_state->mutex);
    m_state->windows[window] = x;
    m_state->owners[x] = window;
  }
  XSelectInput(m_state->reader, x,
               ExposureMask | PointerMotionMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | KeyReleaseMask |
                   FocusChangeMask | StructureNotifyMask | LeaveWindowMask);
  XFlush(m_state->reader);
}

void CX11Backend::Detach(HWND window) {
  Window x = 0;
  {
    std::lock_guard lock(m_state->mutex);
    auto it = m_state->windows.find(window);
    if (it == m_state->windows.end()) return;
    x = it->second;
    m_state->owners.erase(x);
    m_state->windows.erase(it);
  }
  XDestroyWindow(m_state->painter, x);
  XFlush(m_state->painter);
}

unsigned long CX11Backend::XWindowOf(HWND window) const {
  std::lock_guard lock(m_state->mutex);
  auto it = m_state->windows.find(window);
  return it == m_state->windows.end() ? 0 : it->second;
}

void CX11Backend::Move(HWND window, RECT rc) {
  Window x = XWindowOf(window);
  if (!x) return;
  XMoveResizeWindow(m_state->painter, x, static_cast<int>(rc.left), static_cast<int>(rc.top),
                    static_cast<unsigned>(std::max<LONG>(rc.right - rc.left, 1)),
                    static_cast<unsigned>(std::max<LONG>(rc.bottom - rc.top, 1)));
  XFlush(m_state->painter);
}

void CX11Backend::Show(HWND window, bool visible) {
  Window x = XWindowOf(window);
  if (!x) return;
  visible ? XMapRaised(m_state->painter, x) : XUnmapWindow(m_state->painter, x);
  XFlush(m_state->painter);
}

void CX11Backend::SetOpacity(HWND window, BYTE alpha) {
  Window x = XWindowOf(window);
  if (!x) return;
  unsigned long value = static_cast<unsigned long>(alpha) * 0x01010101UL;
  XChangeProperty(m_state->painter, x, m_state->opacity, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&value), 1);
  XFlush(m_state->painter);
}

void CX11Backend::Present(HWND window, const DWORD* pixels, SIZE size) {
  Window x = XWindowOf(window);
  if (!x || !pixels || size.cx <= 0 || size.cy <= 0) return;
  Display* d = m_state->painter;
  int screen = DefaultScreen(d);
  // XImage wants its own buffer (XDestroyImage frees it), so the frame is copied.
  size_t count = static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy);
  auto* copy = static_cast<char*>(malloc(count * 4));
  if (!copy) return;
  std::copy(reinterpret_cast<const char*>(pixels), reinterpret_cast<const char*>(pixels + count), copy);
  XImage* image = XCreateImage(d, DefaultVisual(d, screen), static_cast<unsigned>(DefaultDepth(d, screen)), ZPixmap,
                               0, copy, static_cast<unsigned>(size.cx), static_cast<unsigned>(size.cy), 32, 0);
  if (!image) {
    free(copy);
    return;
  }
  XPutImage(d, x, DefaultGC(d, screen), image, 0, 0, 0, 0, static_cast<unsigned>(size.cx),
            static_cast<unsigned>(size.cy));
  XDestroyImage(image);
  XFlush(d);
}

}  // namespace DuiLib
