/*
 * Plays the source side of an XDND drag over an X connection of its own, without moving the
 * pointer. DragFiles takes the drag selection, finds a drop-aware window under the point and sends
 * it enter and position; the status answer then decides between drop and leave. Both waits for the
 * target also serve the selection, because the target can fetch the URI list only while this
 * client handles events.
 */
#include "tests/support/window_peer/file_drag_source.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <optional>

#include "platform/win/file_uri.h"
#include "platform/win/utf8.h"

namespace orva::test::peer {

namespace {

// Bounds each wait, not the whole drag: a target that accepts late and then falls silent can take
// up to about 20 seconds.
constexpr auto kAnswerBound = std::chrono::seconds(10);

struct SAtoms {
  Atom aware, enter, position, status, drop, leave, finished, selection, actionCopy, uriList;
};

// A property of a type other than ATOM comes back with count 0, so the window passes as unaware.
// One item is enough: only its presence matters, not the version it holds.
bool IsAware(Display* d, Window w, Atom aware) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* value = nullptr;
  const bool found = XGetWindowProperty(d, w, aware, 0, 1, False, XA_ATOM, &type, &format, &count, &left, &value) ==
                         Success &&
                     count == 1;
  if (value) XFree(value);
  return found;
}

// Down from the root through the windows under the point (a window manager's
// frame first) to the first that says it takes drops.
Window AwareWindowAt(Display* d, int x, int y, Atom aware) {
  Window root = DefaultRootWindow(d);
  Window at = root;
  for (int depth = 0; depth < 32; ++depth) {
    Window child = 0;
    int cx = 0;
    int cy = 0;
    // The source is root at every level, so x and y stay root coordinates; child is 0 where the
    // descent ends.
    if (!XTranslateCoordinates(d, root, at, x, y, &cx, &cy, &child) || !child) return 0;
    if (IsAware(d, child, aware)) return child;
    at = child;
  }
  return 0;
}

void SendToTarget(Display* d, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(d, target, False, NoEventMask, &event);
  XFlush(d);
}

// Serves the selection while waiting for the client message `type`.
std::optional<XClientMessageEvent> AwaitMessage(Display* d, Atom type, const std::string& list, const SAtoms& atoms) {
  const auto deadline = std::chrono::steady_clock::now() + kAnswerBound;
  while (std::chrono::steady_clock::now() < deadline) {
    // XPending goes before poll because events Xlib has already queued no longer make the socket
    // readable. The 100 ms slices let the deadline be checked again.
    if (!XPending(d)) {
      pollfd wait{ConnectionNumber(d), POLLIN, 0};
      poll(&wait, 1, 100);
      continue;
    }
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == SelectionRequest) {
      const XSelectionRequestEvent& asked = event.xselectionrequest;
      XEvent answer{};
      answer.xselection.type = SelectionNotify;
      answer.xselection.requestor = asked.requestor;
      answer.xselection.selection = asked.selection;
      answer.xselection.target = asked.target;
      answer.xselection.time = asked.time;
      // None means refused; it is replaced only once the list has been written, so a request for
      // another target still gets its answer.
      answer.xselection.property = None;
      if (asked.target == atoms.uriList && asked.property != None) {
        XChangeProperty(d, asked.requestor, asked.property, atoms.uriList, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
        answer.xselection.property = asked.property;
      }
      XSendEvent(d, asked.requestor, False, NoEventMask, &answer);
      XFlush(d);
    } else if (event.type == ClientMessage && event.xclient.message_type == type) {
      return event.xclient;
    }
  }
  return std::nullopt;
}

std::string UriListOfItems(const std::vector<std::string>& items) {
  std::string list;
  for (const std::string& item : items) {
    list += item.find("://") != std::string::npos ? item : orva::win::FileUriOf(orva::win::FromUtf8(item));
    list += "\r\n";
  }
  return list;
}

}  // namespace

SDragOutcome DragFiles(int x, int y, const std::vector<std::string>& items) {
  SDragOutcome outcome;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return outcome;
  auto atom = [d](const char* name) { return XInternAtom(d, name, False); };
  const SAtoms atoms{atom("XdndAware"), atom("XdndEnter"),    atom("XdndPosition"),   atom("XdndStatus"),
                     atom("XdndDrop"),  atom("XdndLeave"),    atom("XdndFinished"),   atom("XdndSelection"),
                     atom("XdndActionCopy"), atom("text/uri-list")};
  const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, 0);
  // Owned before enter goes out, so the target finds an owner whenever it asks for the data.
  XSetSelectionOwner(d, atoms.selection, source, CurrentTime);
  const Window target = AwareWindowAt(d, x, y, atoms.aware);
  outcome.targetFound = target != 0;
  if (target) {
    const std::string list = UriListOfItems(items);
    const long self = static_cast<long>(source);
    // The top byte carries XDND version 5; bit 0 stays clear because the single type offered fits
    // in the message.
    SendToTarget(d, target, atoms.enter, self, 5L << 24, static_cast<long>(atoms.uriList), 0, 0);
    // Packs x into the high 16 bits and y into the low: 300, 200 gives 300 * 65536 + 200 =
    // 19661000.
    SendToTarget(d, target, atoms.position, self, 0, (static_cast<long>(x) << 16) | y, CurrentTime,
                 static_cast<long>(atoms.actionCopy));
    std::optional<XClientMessageEvent> status = AwaitMessage(d, atoms.status, list, atoms);
    // Bit 0 is the target's consent; silence until the bound counts as refusal, and the target is
    // sent a leave.
    outcome.accepted = status && (status->data.l[1] & 1);
    if (outcome.accepted) {
      SendToTarget(d, target, atoms.drop, self, 0, CurrentTime, 0, 0);
      std::optional<XClientMessageEvent> finished = AwaitMessage(d, atoms.finished, list, atoms);
      outcome.finished = finished && (finished->data.l[1] & 1);
    } else {
      SendToTarget(d, target, atoms.leave, self, 0, 0, 0, 0);
    }
  }
  XDestroyWindow(d, source);
  XCloseDisplay(d);
  return outcome;
}

}  // namespace orva::test::peer
