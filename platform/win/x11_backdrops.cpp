#include "platform/win/x11_backdrops.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/shape.h>

#include <algorithm>

#include "platform/win/x11_screen.h"

namespace orva::win {

namespace {

std::optional<RECT> Overlap(const RECT& a, const RECT& b) {
  const RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
  if (both.right <= both.left || both.bottom <= both.top) return std::nullopt;
  return both;
}

RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

uint32_t Scaled(uint32_t pixel, uint32_t by) {
  if (by == 255) return pixel;
  uint32_t scaled = 0;
  for (int shift : {0, 8, 16, 24}) scaled |= (((pixel >> shift) & 0xFF) * by / 255) << shift;
  return scaled;
}

// A premultiplied pixel over an opaque one.
uint32_t Over(uint32_t pixel, uint32_t below) {
  const uint32_t clear = 255 - (pixel >> 24);
  uint32_t shown = 0;
  for (int shift : {0, 8, 16}) {
    const uint32_t value = ((pixel >> shift) & 0xFF) + ((below >> shift) & 0xFF) * clear / 255;
    shown |= std::min<uint32_t>(value, 255) << shift;
  }
  return shown;
}

// The parts of `below` that show inside `within` (screen pixels), its window at `origin`: the whole of it, or where
// its bounding shape lets it show. A see-through window is cut to the pixels it draws; what it holds beside them
// was never drawn, since drawing is clipped to the shape, and must not stand for what the screen shows there.
std::vector<RECT> ShownParts(Display* d, Window below, POINT origin, const RECT& within) {
  Bool boundingShaped = False;
  Bool clipShaped = False;
  int x = 0, y = 0, xClip = 0, yClip = 0;
  unsigned width = 0, height = 0, widthClip = 0, heightClip = 0;
  if (!XShapeQueryExtents(d, below, &boundingShaped, &x, &y, &width, &height, &clipShaped, &xClip, &yClip,
                          &widthClip, &heightClip) ||
      !boundingShaped) {
    return {within};
  }
  int count = 0;
  int ordering = 0;
  XRectangle* rectangles = XShapeGetRectangles(d, below, ShapeBounding, &count, &ordering);
  std::vector<RECT> parts;
  for (int i = 0; i < count; ++i) {
    const XRectangle& r = rectangles[i];
    const RECT part{origin.x + r.x, origin.y + r.y, origin.x + r.x + r.width, origin.y + r.y + r.height};
    if (const std::optional<RECT> inside = Overlap(part, within)) parts.push_back(*inside);
  }
  if (rectangles) XFree(rectangles);
  return parts;
}

}  // namespace

CX11Backdrops::CX11Backdrops(Display* d) : m_display(d), m_root(DefaultRootWindow(d)) {
  int errorBase = 0;
  if (!XDamageQueryExtension(d, &m_damageBase, &errorBase)) m_damageBase = -1;
}

void CX11Backdrops::KeepWindowsReadable() {
  int event = 0;
  int error = 0;
  if (m_readable || m_damageBase < 0 || !XCompositeQueryExtension(m_display, &event, &error)) return;
  m_readable = true;
  // Told of every child before the children are listed, so none made meanwhile goes unwatched.
  XSelectInput(m_display, m_root, SubstructureNotifyMask);
  XCompositeRedirectSubwindows(m_display, m_root, CompositeRedirectAutomatic);
  XFlush(m_display);
}

// Drawings are told only while some see-through window has a copy to keep: a program that shows none hears
// nothing of every other program's drawing.
void CX11Backdrops::Watch(Window child) {
  if (!m_readable || m_copies.empty() || m_watched.contains(child)) return;
  m_watched[child] = XDamageCreate(m_display, child, XDamageReportNonEmpty);
}

void CX11Backdrops::Forget(Window x) {
  if (!m_copies.erase(x) || !m_copies.empty()) return;
  for (const auto& [child, damage] : m_watched) XDamageDestroy(m_display, damage);
  m_watched.clear();
  m_drawn.clear();
}

std::vector<Window> CX11Backdrops::Stack() {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> stack;
  if (!XQueryTree(m_display, m_root, &root, &parent, &children, &count)) return stack;
  stack.assign(children, children + count);
  if (children) XFree(children);
  return stack;
}

Window CX11Backdrops::TopOf(Window x) {
  for (Window at = x;;) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, at, &root, &parent, &children, &count)) return x;
    if (children) XFree(children);
    if (parent == m_root || parent == 0) return at;
    at = parent;
  }
}

std::optional<RECT> CX11Backdrops::ScreenRect(Window x, SIZE size) {
  int left = 0;
  int top = 0;
  Window child = 0;
  if (!XTranslateCoordinates(m_display, x, m_root, 0, 0, &left, &top, &child)) return std::nullopt;
  return RECT{left, top, left + size.cx, top + size.cy};
}

std::vector<uint32_t> CX11Backdrops::Compose(Window x, const SFrame& frame, const RECT& area, bool perPixel,
                                             BYTE opacity) {
  const bool first = m_copies.empty();
  SCopy& copy = m_copies[x];
  if (first) {
    for (Window child : Stack()) Watch(child);
  }
  const std::optional<RECT> screen = ScreenRect(x, frame.size);
  if (screen && (!SameRect(*screen, copy.screen) || copy.pixels.size.cx != frame.size.cx ||
                 copy.pixels.size.cy != frame.size.cy)) {
    copy.screen = *screen;
    copy.pixels.size = frame.size;
    copy.pixels.pixels.assign(static_cast<size_t>(frame.size.cx) * static_cast<size_t>(frame.size.cy), 0xFF000000);
    copy.marked.reset();
    ReadBelow(x, copy, copy.screen, Stack());
  }
  std::vector<uint32_t> shown;
  shown.reserve(static_cast<size_t>(area.right - area.left) * static_cast<size_t>(area.bottom - area.top));
  const bool haveCopy = !copy.pixels.pixels.empty();
  for (LONG y = area.top; y < area.bottom; ++y) {
    const size_t line = static_cast<size_t>(y) * static_cast<size_t>(frame.size.cx);
    for (LONG column = area.left; column < area.right; ++column) {
      const uint32_t own = perPixel ? frame.pixels[line + column] : (frame.pixels[line + column] | 0xFF000000);
      shown.push_back(Over(Scaled(own, opacity), haveCopy ? copy.pixels.pixels[line + column] : 0xFF000000));
    }
  }
  return shown;
}

void CX11Backdrops::Mark(SCopy& copy, const RECT& screen) {
  const std::optional<RECT> inside = Overlap(screen, copy.screen);
  if (!inside) return;
  copy.marked = copy.marked ? Union(*copy.marked, *inside) : *inside;
}

bool CX11Backdrops::Take(const XEvent& event) {
  if (m_damageBase >= 0 && event.type == m_damageBase + XDamageNotify) {
    const auto& drawn = reinterpret_cast<const XDamageNotifyEvent&>(event);
    // Reported once until subtracted: the next drawing is told again.
    XDamageSubtract(m_display, drawn.damage, None, None);
    const LONG left = drawn.geometry.x + drawn.area.x;
    const LONG top = drawn.geometry.y + drawn.area.y;
    m_drawn.push_back(SDrawn{drawn.drawable, RECT{left, top, left + drawn.area.width, top + drawn.area.height}});
    return true;
  }
  if (event.xany.window != m_root) return false;
  switch (event.type) {
    case CreateNotify:
      Watch(event.xcreatewindow.window);
      return true;
    case DestroyNotify:
      m_watched.erase(event.xdestroywindow.window);  // the server dropped its damage with it
      return true;
    case ReparentNotify:
      if (event.xreparent.parent == m_root) Watch(event.xreparent.window);
      [[fallthrough]];
    case MapNotify:
    case UnmapNotify:
    case ConfigureNotify:
    case CirculateNotify:
    case GravityNotify:
      // What lies under a window changed where it was as well as where it is: every copy is read again.
      for (auto& [x, copy] : m_copies) copy.marked = copy.screen;
      return true;
    default:
      return false;
  }
}

std::vector<Window> CX11Backdrops::Refresh() {
  std::vector<Window> changed;
  const bool anyMarked = std::any_of(m_copies.begin(), m_copies.end(), [](const auto& c) { return c.second.marked; });
  if (m_copies.empty() || (m_drawn.empty() && !anyMarked)) {
    m_drawn.clear();
    return changed;
  }
  const std::vector<Window> stack = Stack();
  for (auto& [x, copy] : m_copies) {
    const auto own = std::find(stack.begin(), stack.end(), TopOf(x));
    for (const SDrawn& drawn : m_drawn) {
      if (std::find(stack.begin(), own, drawn.window) != own) Mark(copy, drawn.screen);
    }
    if (!copy.marked || copy.pixels.pixels.empty()) continue;
    const RECT area = *copy.marked;
    copy.marked.reset();
    ReadBelow(x, copy, area, stack);
    changed.push_back(x);
  }
  m_drawn.clear();
  return changed;
}

void CX11Backdrops::ReadBelow(Window x, SCopy& copy, const RECT& screen, const std::vector<Window>& stack) {
  for (LONG y = screen.top; y < screen.bottom; ++y) {
    uint32_t* row = copy.pixels.pixels.data() + static_cast<size_t>(y - copy.screen.top) * copy.pixels.size.cx;
    std::fill(row + (screen.left - copy.screen.left), row + (screen.right - copy.screen.left), 0xFF000000u);
  }
  // Windows the server does not keep apart show only where nothing covers them: the copy stays black.
  XWindowAttributes rootAttributes{};
  if (!m_readable || !XGetWindowAttributes(m_display, m_root, &rootAttributes)) return;
  const RECT onScreen{0, 0, rootAttributes.width, rootAttributes.height};
  const Window top = TopOf(x);
  for (Window below : stack) {
    if (below == top) break;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, below, &attributes) || attributes.map_state != IsViewable ||
        attributes.c_class == InputOnly) {
      continue;
    }
    const LONG left = attributes.x + attributes.border_width;
    const LONG upper = attributes.y + attributes.border_width;
    const RECT inner{left, upper, left + attributes.width, upper + attributes.height};
    const std::optional<RECT> read = Overlap(inner, screen);
    const std::optional<RECT> shown = read ? Overlap(*read, onScreen) : std::nullopt;
    if (!shown) continue;
    const std::vector<RECT> parts = ShownParts(m_display, below, POINT{left, upper}, *shown);
    if (parts.empty()) continue;
    XImage* image = XGetImage(m_display, below, static_cast<int>(shown->left - left), static_cast<int>(shown->top - upper),
                              static_cast<unsigned>(shown->right - shown->left),
                              static_cast<unsigned>(shown->bottom - shown->top), AllPlanes, ZPixmap);
    if (!image) continue;
    if (parts.size() == 1 && SameRect(parts.front(), *shown)) {
      CopyXImage(*image, copy.pixels, POINT{shown->left - copy.screen.left, shown->top - copy.screen.top});
    } else {
      CopyParts(*image, *shown, parts, copy);
    }
    XDestroyImage(image);
  }
}

// Only `parts` of the image of `shown` go into the copy: the window below shows nowhere else.
void CX11Backdrops::CopyParts(XImage& image, const RECT& shown, const std::vector<RECT>& parts, SCopy& copy) {
  SFrame read;
  read.size = SIZE{shown.right - shown.left, shown.bottom - shown.top};
  read.pixels.resize(static_cast<size_t>(read.size.cx) * static_cast<size_t>(read.size.cy));
  CopyXImage(image, read, POINT{0, 0});
  for (const RECT& part : parts) {
    for (LONG y = part.top; y < part.bottom; ++y) {
      const uint32_t* from = read.pixels.data() + static_cast<size_t>(y - shown.top) * read.size.cx + (part.left - shown.left);
      uint32_t* to = copy.pixels.pixels.data() + static_cast<size_t>(y - copy.screen.top) * copy.pixels.size.cx +
                     (part.left - copy.screen.left);
      std::copy(from, from + (part.right - part.left), to);
    }
  }
}

}  // namespace orva::win
