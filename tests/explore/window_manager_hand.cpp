/*
 * Plays the part of a pager or task bar over its own X connection: it asks the window manager to
 * close, minimise, restore or resize a window, and reads back window states, owners and monitors.
 * Most requests go through SendToRoot as client messages; they are only requests, so a caller
 * learns what came of one by reading the state later. ClientIn tells which window the manager
 * really manages, and the requests expect that window, not a frame around it.
 */
#include "tests/explore/window_manager_hand.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

namespace orva::test::explore {

namespace {

constexpr long kRemove = 0;
// The request comes from a pager or task bar, which the window manager obeys without second thoughts.
constexpr long kFromPager = 2;
// _NET_MOVERESIZE_WINDOW's flags: width and height given, from a pager, gravity as the window has it.
constexpr long kSizeOnly = (1L << 10) | (1L << 11) | (kFromPager << 12);

// A window can vanish between being listed and being asked about, and Xlib's default handler would
// end the process on that error. Xlib holds one handler for the whole process, so other
// connections get this one too.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

CWindowManagerHand::CWindowManagerHand() {
  m_x = XOpenDisplay(nullptr);
  if (m_x) XSetErrorHandler(IgnoreErrors);
}

CWindowManagerHand::~CWindowManagerHand() {
  if (m_x) XCloseDisplay(m_x);
}

// The event is sent to the root with the two substructure masks, because that is where a window
// manager listens; client only names the window meant. The flush sends it at once instead of
// leaving it in Xlib's buffer.
void CWindowManagerHand::SendToRoot(Window client, const char* message, long a, long b, long c, long d, long e) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = client;
  event.xclient.message_type = AtomOf(message);
  event.xclient.format = 32;
  const long data[] = {a, b, c, d, e};
  for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(m_x, DefaultRootWindow(m_x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(m_x);
}

void CWindowManagerHand::Close(Window client) { SendToRoot(client, "_NET_CLOSE_WINDOW", CurrentTime, kFromPager); }

void CWindowManagerHand::Minimise(Window client) {
  XIconifyWindow(m_x, client, DefaultScreen(m_x));
  XFlush(m_x);
}

// The source comes before the time here, the reverse of the close message.
void CWindowManagerHand::Restore(Window client) { SendToRoot(client, "_NET_ACTIVE_WINDOW", kFromPager, CurrentTime); }

// The maximised state goes first, since a window manager may hold a maximised window to its size.
// The zeros for x and y are not flagged as given, so the position is not part of the request.
void CWindowManagerHand::Resize(Window client, int width, int height) {
  SendToRoot(client, "_NET_WM_STATE", kRemove, static_cast<long>(AtomOf("_NET_WM_STATE_MAXIMIZED_VERT")),
             static_cast<long>(AtomOf("_NET_WM_STATE_MAXIMIZED_HORZ")), kFromPager);
  SendToRoot(client, "_NET_MOVERESIZE_WINDOW", kSizeOnly, 0, 0, width, height);
}

SWindowState CWindowManagerHand::StateOf(Window client) {
  SWindowState state;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(m_x, client, AtomOf("_NET_WM_STATE"), 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                         &data) != Success || data == nullptr) {
    return state;
  }
  // Xlib hands over 32-bit property items as longs, also where a long has 64 bits, so the data can
  // be read as Atoms.
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  int maximised = 0;
  for (unsigned long i = 0; i < count; ++i) {
    if (atoms[i] == AtomOf("_NET_WM_STATE_HIDDEN")) state.hidden = true;
    if (atoms[i] == AtomOf("_NET_WM_STATE_FULLSCREEN")) state.fullscreen = true;
    if (atoms[i] == AtomOf("_NET_WM_STATE_MAXIMIZED_VERT") || atoms[i] == AtomOf("_NET_WM_STATE_MAXIMIZED_HORZ")) {
      ++maximised;
    }
  }
  // Maximised in one direction only does not count.
  state.maximised = maximised == 2;
  XFree(data);
  // ICCCM's own word for a minimised window, which the window manager sets with or without the EWMH state.
  Atom wmState = AtomOf("WM_STATE");
  if (XGetWindowProperty(m_x, client, wmState, 0, 2, False, wmState, &type, &format, &count, &after, &data) ==
          Success && data != nullptr) {
    if (count > 0 && reinterpret_cast<const long*>(data)[0] == IconicState) state.hidden = true;
    XFree(data);
  }
  return state;
}

Window CWindowManagerHand::OwnerOf(Window client) {
  Window owner = None;
  return XGetTransientForHint(m_x, client, &owner) ? owner : None;
}

// WM_STATE marks a managed window. A length of zero asks only whether the property exists, and its
// type tells. Without it the children are searched depth first, so a manager's frame leads to the
// client inside it; None when there is none.
Window CWindowManagerHand::ClientIn(Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(m_x, window, AtomOf("WM_STATE"), 0, 0, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success && type != None) {
    if (data) XFree(data);
    return window;
  }
  if (data) XFree(data);
  Window root = None, parent = None, *children = nullptr;
  unsigned int childCount = 0;
  if (!XQueryTree(m_x, window, &root, &parent, &children, &childCount)) return None;
  Window found = None;
  for (unsigned int i = 0; i < childCount && found == None; ++i) found = ClientIn(children[i]);
  if (children) XFree(children);
  return found;
}

std::vector<road::SWindowBox> CWindowManagerHand::Monitors() {
  std::vector<road::SWindowBox> monitors;
  int count = 0;
  XRRMonitorInfo* info = XRRGetMonitors(m_x, DefaultRootWindow(m_x), True, &count);
  for (int i = 0; i < count; ++i) monitors.push_back({info[i].x, info[i].y, info[i].width, info[i].height});
  if (info) XRRFreeMonitors(info);
  return monitors;
}

}  // namespace orva::test::explore
