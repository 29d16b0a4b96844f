#include "platform/win/x11_display.h"

#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/x11_display_state.h"
#include "platform/win/x11_monitors.h"
#include "platform/win/x11_screen.h"

namespace orva::win {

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

bool CX11Display::BlendsWindows() const {
  std::lock_guard guard(m_state->lock);
  return (m_state->alphaVisual.visual && m_state->compositing->Runs()) || m_state->backdrops->Readable();
}

bool CX11Display::LastReportedPlace(HWND window, RECT& place) const {
  const Window x = m_state->XOf(window);
  std::lock_guard guard(m_state->lock);
  auto found = m_state->placements.find(x);
  if (found == m_state->placements.end()) return false;
  place = found->second.seen;
  return true;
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
