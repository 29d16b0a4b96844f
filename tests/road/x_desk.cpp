/*
 * Drives and observes an X display: input goes in as XTest events, and answers come from the
 * window tree, window properties, the focus and the pixels of the root window. The methods share
 * the connection m_x, so a caller checks Opened before using the rest. Waiting goes through
 * WaitUntil, which repeats a look until it holds or the time runs out; the WaitFor methods wrap a
 * search or a check in it. ClickAt also depends on m_lastClick, which it sets once the button is
 * up.
 */
#include "tests/road/x_desk.h"

#include <sys/select.h>

#include <cairo.h>
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace orva::test::road {
namespace {

using Clock = std::chrono::steady_clock;
// The longest sleep between two looks of WaitUntil. A change that sends this connection no event,
// such as another program's grab ending, is still noticed after about 20 ms.
constexpr long kEventWakeMicroseconds = 20000;
constexpr std::chrono::milliseconds kKeyHeld{90};
constexpr std::chrono::milliseconds kClickTaken{500};
constexpr std::chrono::milliseconds kPointerHeldAtMost{15000};
// A window that was never mapped gives errors on queries: they mean "not there".
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

CXDesk::CXDesk(std::filesystem::path shots) : m_shots(std::move(shots)) {
  m_x = XOpenDisplay(nullptr);
  if (m_x == nullptr) return;
  // Xlib's default handler ends the process on a protocol error. With this one, a query about a
  // window that has just gone returns a failure, which the methods below turn into None, false or
  // an empty value.
  XSetErrorHandler(IgnoreErrors);
  // Changes to the root's children and properties now arrive as events, and these cut short the
  // sleep in WaitUntil.
  XSelectInput(m_x, DefaultRootWindow(m_x), SubstructureNotifyMask | PropertyChangeMask);
  // The folder shows one road: the screenshots of an earlier run would mix with this one's.
  std::error_code ignored;
  std::filesystem::remove_all(m_shots, ignored);
  std::filesystem::create_directories(m_shots);
}

CXDesk::~CXDesk() {
  if (m_x != nullptr) XCloseDisplay(m_x);
}

// The time is taken after the release, so the next click's quiet period counts from the end of
// this one.
void CXDesk::ClickAt(int x, int y) {
  WaitUntilTheLastClickIsTaken();
  PressAt(x, y);
  Release();
  m_lastClick = Clock::now();
}

// Free at each look and for kClickTaken since the last click or the last time it was held. Bounded: a pointer held
// for good makes the step's own check fail, with its screenshot.
void CXDesk::WaitUntilTheLastClickIsTaken() {
  // A grab seen at any look restarts the quiet period. With the last click at 0 ms and the pointer
  // last seen held at 300 ms, the wait ends at about 800 ms, not at 500.
  Clock::time_point freeSince = m_lastClick;
  WaitUntil([&] {
    const Clock::time_point now = Clock::now();
    // A zero bound makes this a single try, because WaitUntil looks once before it checks the
    // time.
    if (!WaitUntilThePointerIsFree(milliseconds(0))) freeSince = now;
    return now - freeSince >= kClickTaken;
  }, kPointerHeldAtMost);
}

bool CXDesk::WaitUntilThePointerIsFree(milliseconds bound) {
  return WaitUntil([&] {
    // The server grants a grab when no other client holds the pointer, so trying to take it is the
    // test. On success it is given back and flushed at once, or this connection would itself keep
    // the pointer from the programs.
    const int grabbed = XGrabPointer(m_x, DefaultRootWindow(m_x), False, 0, GrabModeAsync, GrabModeAsync, None, None,
                                     CurrentTime);
    if (grabbed != GrabSuccess) return false;
    XUngrabPointer(m_x, CurrentTime);
    XFlush(m_x);
    return true;
  }, bound);
}

// Unlike ClickAt, this neither waits for the pointer to be free nor updates m_lastClick. Screen -1
// in the motion event means the screen the pointer is already on.
void CXDesk::RightClickAt(int x, int y) {
  XTestFakeMotionEvent(m_x, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(m_x, 3, True, CurrentTime);
  XTestFakeButtonEvent(m_x, 3, False, CurrentTime);
  XFlush(m_x);
}

// The button stays down until Release is called. The flush matters because Xlib buffers requests,
// and the press could otherwise stay unsent while the caller looks at the screen.
void CXDesk::PressAt(int x, int y) {
  XTestFakeMotionEvent(m_x, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
  XFlush(m_x);
}

void CXDesk::MoveTo(int x, int y) {
  XTestFakeMotionEvent(m_x, -1, x, y, CurrentTime);
  XFlush(m_x);
}

void CXDesk::Release() {
  XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
  XFlush(m_x);
}

void CXDesk::PressKey(KeySym key, KeySym modifier) {
  // Keycode 0 stands both for no modifier asked and for a modifier that the keyboard has no key
  // for; in either case the key is sent alone.
  const KeyCode held = modifier != NoSymbol ? XKeysymToKeycode(m_x, modifier) : 0;
  if (held != 0) XTestFakeKeyEvent(m_x, held, True, CurrentTime);
  const KeyCode code = XKeysymToKeycode(m_x, key);
  XTestFakeKeyEvent(m_x, code, True, CurrentTime);
  XFlush(m_x);
  // Held as a person holds a key: the program acts on the press while the key is still down.
  std::this_thread::sleep_for(kKeyHeld);
  // The key goes up before its modifier, so the modifier covers the whole stroke.
  XTestFakeKeyEvent(m_x, code, False, CurrentTime);
  if (held != 0) XTestFakeKeyEvent(m_x, held, False, CurrentTime);
  XFlush(m_x);
}

// Characters a path needs: letters, digits and the few signs that have keys of their own or under Shift.
void CXDesk::TypeText(const std::string& text) {
  for (char c : text) {
    // XStringToKeysym knows a letter or digit by the character itself, but a sign by a name such
    // as "slash", so the signs are mapped by hand. Capitals and the underscore share a key with
    // another character and need Shift. Each stroke holds for kKeyHeld, so a path of 40 characters
    // takes at least 3.6 seconds.
    const KeySym key = XStringToKeysym(std::string(1, c).c_str());
    const KeySym named = c == '/' ? XK_slash : c == '.' ? XK_period : c == '-' ? XK_minus : c == '_' ? XK_underscore
                                                                                            : c == ' ' ? XK_space
                                                                                                       : key;
    const bool shifted = (c >= 'A' && c <= 'Z') || c == '_';
    PressKey(named, shifted ? XK_Shift_L : NoSymbol);
  }
}

// The condition is tested before the clock, so it is looked at once even with a zero bound, and a
// change during the last sleep still counts. The call can overrun the bound by one sleep plus the
// time the condition itself takes.
bool CXDesk::WaitUntil(const std::function<bool()>& done, milliseconds bound) {
  const Clock::time_point end = Clock::now() + bound;
  while (!done()) {
    if (Clock::now() >= end) return false;
    // The events are thrown away, as they serve just to wake the loop. They must be read before
    // select: ones left on the socket would make it return at once, and ones already in Xlib's
    // queue would not wake it. XPending also flushes requests still in the buffer.
    while (XPending(m_x)) {
      XEvent event;
      XNextEvent(m_x, &event);
    }
    // Set and timeout are built anew on each turn because select changes the set, and on Linux the
    // timeout too.
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(ConnectionNumber(m_x), &ready);
    timeval wait{0, kEventWakeMicroseconds};
    select(ConnectionNumber(m_x) + 1, &ready, nullptr, nullptr, &wait);
  }
  return true;
}

bool CXDesk::Viewable(Window window) {
  XWindowAttributes attributes{};
  // IsViewable means that the window and all its ancestors are mapped, so a window inside a hidden
  // frame gives false, as does one that no longer exists.
  return XGetWindowAttributes(m_x, window, &attributes) && attributes.map_state == IsViewable;
}

bool CXDesk::HasKeyboard(Window window) {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(m_x, &focus, &revert);
  // Climbs from the focus window towards the root, so a focused input field counts for the window
  // that contains it. None and PointerRoot are special values, not windows, and must not be passed
  // to XQueryTree.
  while (focus != None && focus != PointerRoot && focus != DefaultRootWindow(m_x)) {
    if (focus == window) return true;
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_x, focus, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    focus = parent;
  }
  return false;
}

// Searches depth first and tests a child before its descendants. The class must equal either half
// of WM_CLASS exactly, while the title needs just to contain titlePart, so an empty titlePart
// accepts any title.
Window CXDesk::FindWindow(Window under, const std::string& windowClass, const std::string& titlePart) {
  Window root = None, parent = None, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(m_x, under, &root, &parent, &children, &count)) return None;
  // The list is copied so that Xlib's memory is released before the recursion and the early
  // returns. A window without children gives a null list and count 0, hence an empty vector.
  std::vector<Window> all(children, children + count);
  if (children) XFree(children);
  for (Window child : all) {
    XClassHint hint{};
    if (XGetClassHint(m_x, child, &hint)) {
      const bool matches = (hint.res_class && windowClass == hint.res_class) ||
                           (hint.res_name && windowClass == hint.res_name);
      XFree(hint.res_name);
      XFree(hint.res_class);
      // A window of the right class that is hidden or has another title does not end the search;
      // its own children are looked at next.
      if (matches && Viewable(child) && TitleOf(child).find(titlePart) != std::string::npos) return child;
    }
    if (Window found = FindWindow(child, windowClass, titlePart)) return found;
  }
  return None;
}

Window CXDesk::WaitForWindow(const std::string& windowClass, milliseconds bound, const std::string& titlePart) {
  Window found = None;
  // The condition stores what it found, so the window survives the wait, and found stays None when
  // the time runs out.
  WaitUntil([&] { return (found = FindWindow(DefaultRootWindow(m_x), windowClass, titlePart)) != None; }, bound);
  return found;
}

Window CXDesk::WaitForWindowCovering(const SWindowBox& area, milliseconds bound) {
  const auto covering = [&] {
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    // Window{None} gives the lambda's returns one type, since a bare None is a plain integer
    // constant and would not match the type of child.
    if (!XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &children, &count)) return Window{None};
    const std::vector<Window> all(children, children + count);
    if (children) XFree(children);
    // The children come from bottom to top, so of several covering windows the lowest is returned.
    // For an area at x 1920 with width 1920, a box at x 1920 and 1920 wide just covers it, as both
    // right edges are 3840.
    for (Window child : all) {
      const SWindowBox box = BoxOf(child);
      if (Viewable(child) && box.x <= area.x && box.y <= area.y && box.x + box.width >= area.x + area.width &&
          box.y + box.height >= area.y + area.height) {
        return child;
      }
    }
    return Window{None};
  };
  Window found = None;
  WaitUntil([&] { return (found = covering()) != None; }, bound);
  return found;
}

// Climbs until the parent is the root. A window that disappears on the way makes XQueryTree fail
// and gives None.
Window CXDesk::TopLevelOf(Window window) {
  for (Window at = window;;) {
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_x, at, &root, &parent, &children, &count)) return None;
    if (children) XFree(children);
    if (parent == root) return at;
    at = parent;
  }
}

bool CXDesk::IsAbove(Window upper, Window lower) {
  const Window a = TopLevelOf(upper);
  const Window b = TopLevelOf(lower);
  Window root = None, parent = None, *children = nullptr;
  unsigned int count = 0;
  if (a == None || b == None || !XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &children, &count)) {
    return false;
  }
  // XQueryTree lists siblings from bottom to top, so a later place means higher on the screen:
  // with the order desk, a, b, window b is above a because 2 > 1. Two windows in one frame share a
  // place, and the answer is false.
  const std::vector<Window> bottomToTop(children, children + count);
  if (children) XFree(children);
  const auto at = std::find(bottomToTop.begin(), bottomToTop.end(), a);
  const auto below = std::find(bottomToTop.begin(), bottomToTop.end(), b);
  return at != bottomToTop.end() && below != bottomToTop.end() && at > below;
}

void CXDesk::Activate(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(m_x, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // from an application
  event.xclient.data.l[1] = CurrentTime;
  // The request goes to the root window with the substructure masks, which is where a window
  // manager listens; the window concerned is named inside the event. Nothing is awaited here, so a
  // caller that needs the result waits for it, for example with HasKeyboard.
  XSendEvent(m_x, DefaultRootWindow(m_x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(m_x);
}

Window CXDesk::ClientIn(Window topLevel) {
  const Atom state = XInternAtom(m_x, "WM_STATE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A window manager sets WM_STATE on the client windows it manages, which tells them from its
  // frames. Asking for length 0 fetches no content: the returned type alone shows whether the
  // property exists, and None means it does not. Without it the search goes down into the
  // children, depth first.
  if (XGetWindowProperty(m_x, topLevel, state, 0, 0, False, AnyPropertyType, &type, &format, &count, &after, &data) ==
      Success) {
    if (data) XFree(data);
    if (type != None) return topLevel;
  }
  Window root = None, parent = None, *children = nullptr;
  unsigned int number = 0;
  if (!XQueryTree(m_x, topLevel, &root, &parent, &children, &number)) return None;
  const std::vector<Window> all(children, children + number);
  if (children) XFree(children);
  for (Window child : all) {
    if (Window client = ClientIn(child)) return client;
  }
  return None;
}

SWindowBox CXDesk::WorkArea() {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  SWindowBox area;
  if (XGetWindowProperty(m_x, DefaultRootWindow(m_x), XInternAtom(m_x, "_NET_WORKAREA", False), 0, 4, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success && data != nullptr) {
    // Format 32 properties come as longs, whatever their width on the wire.
    const auto* words = reinterpret_cast<const long*>(data);
    // _NET_WORKAREA holds x, y, width and height for one desktop after another, and these are the
    // first desktop's. If the property is missing or shorter, the area stays all zero.
    if (count >= 4) area = {static_cast<int>(words[0]), static_cast<int>(words[1]), static_cast<int>(words[2]),
                            static_cast<int>(words[3])};
    XFree(data);
  }
  return area;
}

void CXDesk::AskToMoveAndResize(Window window, const SWindowBox& box) {
  const auto ask = [&](const char* message, std::initializer_list<long> words) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_x, message, False);
    event.xclient.format = 32;
    int at = 0;
    // A client message has room for five longs, so a list may not be longer; the two below have
    // four and five.
    for (long word : words) event.xclient.data.l[at++] = word;
    XSendEvent(m_x, DefaultRootWindow(m_x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  };
  constexpr long kRemove = 0;
  constexpr long kFromAnApplication = 1;
  // The maximised state is removed first, since a window manager may restore the window's earlier
  // size at that point and so replace a box set before it.
  ask("_NET_WM_STATE", {kRemove, static_cast<long>(XInternAtom(m_x, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                        static_cast<long>(XInternAtom(m_x, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), kFromAnApplication});
  // North-west gravity, with x, y, width and height given, from an application.
  constexpr long kPlaceAndSize = NorthWestGravity | (0xF << 8) | (kFromAnApplication << 12);
  // The flags come to 1 + 0xF00 + 0x1000 = 0x1F01. A box of 800 by 600 at 100, 50 is thus sent as
  // 0x1F01, 100, 50, 800, 600.
  ask("_NET_MOVERESIZE_WINDOW", {kPlaceAndSize, box.x, box.y, box.width, box.height});
  XFlush(m_x);
}

bool CXDesk::WaitForGone(Window window, milliseconds bound) {
  // Gone means no longer viewable, so a window that is merely unmapped counts as well as a
  // destroyed one.
  return WaitUntil([&] { return !Viewable(window); }, bound);
}

SWindowBox CXDesk::LongestRunOf(uint32_t colour, const SWindowBox& area) {
  SWindowBox longest{area.x, area.y, 0, 1};
  // The server refuses an area that reaches outside the screen; the image is then null and the
  // result keeps width 0.
  XImage* image = XGetImage(m_x, DefaultRootWindow(m_x), area.x, area.y, static_cast<unsigned>(area.width),
                            static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (image == nullptr) return longest;
  for (int y = 0; y < image->height; ++y) {
    int start = 0;
    // x runs one past the last pixel so that a run touching the right edge is closed too. In a row
    // 5 wide with matches at 2, 3 and 4, the step x = 5 finds a length of 5 - 2 = 3. The strict
    // comparison keeps the topmost, then leftmost, of equal runs.
    for (int x = 0; x <= image->width; ++x) {
      const bool same = x < image->width && (static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF) == colour;
      if (same) continue;
      if (x - start > longest.width) longest = SWindowBox{area.x + start, area.y + y, x - start, 1};
      start = x + 1;
    }
  }
  XDestroyImage(image);
  return longest;
}

uint32_t CXDesk::ColourAt(int x, int y) {
  XImage* image = XGetImage(m_x, DefaultRootWindow(m_x), x, y, 1, 1, AllPlanes, ZPixmap);
  // A failed read gives 0, the same value as black.
  if (image == nullptr) return 0;
  const auto colour = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
  XDestroyImage(image);
  return colour;
}

// Reads the area in one request, so the colours belong to one moment. The pixel at x, y has index
// y * width + x: in an area 10 wide, the one at 3, 2 is number 23. The list is empty when the area
// cannot be read.
std::vector<uint32_t> CXDesk::ColoursIn(const SWindowBox& area) {
  std::vector<uint32_t> colours;
  XImage* image = XGetImage(m_x, DefaultRootWindow(m_x), area.x, area.y, static_cast<unsigned>(area.width),
                            static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (image == nullptr) return colours;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) colours.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return colours;
}

std::string CXDesk::TitleOf(Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom name = XInternAtom(m_x, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(m_x, "UTF8_STRING", False);
  std::string title;
  // The length counts units of 32 bits, so up to 4096 bytes of title are read. If the property is
  // missing or of another type, no text comes back and the older WM_NAME is used below.
  if (XGetWindowProperty(m_x, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<char*>(data), count);
  }
  if (data) XFree(data);
  if (!title.empty()) return title;
  char* plain = nullptr;
  if (XFetchName(m_x, window, &plain) && plain) {
    title = plain;
    XFree(plain);
  }
  return title;
}

SWindowBox CXDesk::BoxOf(Window window) {
  XWindowAttributes attributes{};
  SWindowBox box;
  if (!XGetWindowAttributes(m_x, window, &attributes)) return box;
  Window child = None;
  // The attributes give a position relative to the parent, which for a framed window is the frame.
  // Translating the window's own corner 0, 0 to the root gives its place on the screen.
  XTranslateCoordinates(m_x, window, DefaultRootWindow(m_x), 0, 0, &box.x, &box.y, &child);
  box.width = attributes.width;
  box.height = attributes.height;
  return box;
}

std::string CXDesk::NameOf(Window window) {
  XClassHint hint{};
  std::string name;
  if (XGetClassHint(m_x, window, &hint)) {
    name = std::string(hint.res_name ? hint.res_name : "") + "/" + (hint.res_class ? hint.res_class : "");
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", window);
  // Gives for example "editor/Editor(0x2a00007)", or the id alone for a window without WM_CLASS.
  return name.empty() ? id : name + "(" + id + ")";
}

std::string CXDesk::DescribeFocus() {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(m_x, &focus, &revert);
  if (focus == None) return "none";
  if (focus == PointerRoot) return "pointer root";
  std::string chain;
  // Writes the focus window first and then its ancestors, joined by " < ", stopping below the
  // root. If a window goes away meanwhile, the part gathered so far is returned.
  for (Window current = focus; current != None && current != DefaultRootWindow(m_x);) {
    chain += (chain.empty() ? "" : " < ") + NameOf(current);
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_x, current, &root, &parent, &children, &count)) break;
    if (children) XFree(children);
    current = parent;
  }
  return chain;
}

std::vector<Window> CXDesk::WindowsAt(int x, int y) {
  std::vector<Window> chain;
  Window current = DefaultRootWindow(m_x);
  for (;;) {
    int atX = 0, atY = 0;
    Window child = None;
    // The server names the mapped child of current that holds the point, and the loop steps into
    // it until there is none. The point is given in root coordinates each time, so no offsets add
    // up.
    if (!XTranslateCoordinates(m_x, DefaultRootWindow(m_x), current, x, y, &atX, &atY, &child) || child == None) break;
    chain.push_back(child);
    current = child;
  }
  return chain;
}

Window CXDesk::WindowAt(int x, int y) {
  const std::vector<Window> chain = WindowsAt(x, y);
  return chain.empty() ? None : chain.back();
}

std::string CXDesk::DescribeWindowsAt(int x, int y) {
  std::string chain;
  for (Window window : WindowsAt(x, y)) chain += (chain.empty() ? "" : " > ") + NameOf(window);
  return chain;
}

std::filesystem::path CXDesk::Screenshot(const std::string& step) {
  const Window root = DefaultRootWindow(m_x);
  XWindowAttributes attributes{};
  XGetWindowAttributes(m_x, root, &attributes);
  XImage* image = XGetImage(m_x, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  char name[64];
  // The number goes up before the image is checked, so a failed capture uses one too. The third
  // call with step "open" writes 03-open.png.
  std::snprintf(name, sizeof name, "%02d-", ++m_shotNumber);
  const std::filesystem::path path = m_shots / (name + step + ".png");
  if (image == nullptr) return {};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image->width, image->height);
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image->height; ++y) {
    // Rows are addressed by cairo's stride in bytes, which may be larger than four times the
    // width. RGB24 keeps a pixel in 32 bits with the top byte unused.
    auto* row = reinterpret_cast<uint32_t*>(pixels + y * stride);
    for (int x = 0; x < image->width; ++x) row[x] = static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
  }
  // Cairo must be told that the pixels were changed directly, before it reads them for the PNG.
  cairo_surface_mark_dirty(surface);
  cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  XDestroyImage(image);
  std::printf("screenshot: %s\n", path.c_str());
  return path;
}

}  // namespace orva::test::road
