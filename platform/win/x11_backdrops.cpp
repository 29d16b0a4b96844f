#include "platform/win/x11_backdrops.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <functional>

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

// The copies are kept in tiles of this many pixels a side: small enough that a tool layer over the whole monitor
// reads and composes little more than its handles, large enough that its parts are read in a few requests.
constexpr LONG kTile = 64;

RECT Offset(const RECT& r, LONG x, LONG y) { return RECT{r.left + x, r.top + y, r.right + x, r.bottom + y}; }

// Window pixels of the tile at `column`, `row` of a window of `size`.
RECT TileAt(LONG column, LONG row, SIZE size) {
  return RECT{column * kTile, row * kTile, std::min((column + 1) * kTile, size.cx), std::min((row + 1) * kTile, size.cy)};
}

// Every tile of the frame is asked at every frame, most of them clear: a row's pixels are taken together, which the
// compiler does many at a time, rather than each asked on its own.
bool DrawsIn(const SFrame& frame, const RECT& tile) {
  for (LONG y = tile.top; y < tile.bottom; ++y) {
    const uint32_t* row = frame.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(frame.size.cx);
    uint32_t any = 0;
    for (LONG x = tile.left; x < tile.right; ++x) any |= row[x];
    if (any >> 24) return true;
  }
  return false;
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

std::vector<CX11Backdrops::SComposed> CX11Backdrops::Compose(Window x, const SFrame& frame, const RECT& area,
                                                             bool perPixel, BYTE opacity) {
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
    copy.tiles = SIZE{(frame.size.cx + kTile - 1) / kTile, (frame.size.cy + kTile - 1) / kTile};
    copy.drawn.assign(static_cast<size_t>(copy.tiles.cx) * static_cast<size_t>(copy.tiles.cy), false);
    copy.fresh.assign(copy.drawn.size(), false);
  }
  const bool haveCopy = !copy.pixels.pixels.empty() && copy.pixels.size.cx == frame.size.cx &&
                        copy.pixels.size.cy == frame.size.cy;
  std::vector<RECT> shown{RECT{0, 0, frame.size.cx, frame.size.cy}};
  if (haveCopy) {
    for (LONG row = 0; row < copy.tiles.cy; ++row) {
      for (LONG column = 0; column < copy.tiles.cx; ++column) {
        copy.drawn[static_cast<size_t>(row * copy.tiles.cx + column)] =
            !perPixel || DrawsIn(frame, TileAt(column, row, frame.size));
      }
    }
    const std::vector<RECT> stale = TileRuns(copy, [&](size_t tile) { return copy.drawn[tile] && !copy.fresh[tile]; });
    if (!stale.empty()) {
      std::vector<RECT> onScreen;
      for (const RECT& run : stale) onScreen.push_back(Offset(run, copy.screen.left, copy.screen.top));
      ReadBelow(x, copy, onScreen, Stack());
      for (size_t tile = 0; tile < copy.drawn.size(); ++tile) copy.fresh[tile] = copy.fresh[tile] || copy.drawn[tile];
    }
    shown = TileRuns(copy, [&](size_t tile) { return copy.drawn[tile]; });
  }
  std::vector<SComposed> parts;
  for (const RECT& run : shown) {
    const std::optional<RECT> inside = Overlap(run, area);
    if (!inside) continue;
    SComposed& part = parts.emplace_back(SComposed{*inside, {}});
    part.pixels.reserve(static_cast<size_t>(inside->right - inside->left) * static_cast<size_t>(inside->bottom - inside->top));
    for (LONG y = inside->top; y < inside->bottom; ++y) {
      const size_t line = static_cast<size_t>(y) * static_cast<size_t>(frame.size.cx);
      for (LONG column = inside->left; column < inside->right; ++column) {
        const uint32_t own = perPixel ? frame.pixels[line + column] : (frame.pixels[line + column] | 0xFF000000);
        part.pixels.push_back(Over(Scaled(own, opacity), haveCopy ? copy.pixels.pixels[line + column] : 0xFF000000));
      }
    }
  }
  return parts;
}

// Window pixels of the copy's tiles for which `take` holds: runs along each row of tiles, a run carried down while
// the rows below repeat it, so a part drawn over several tiles is one rectangle.
std::vector<RECT> CX11Backdrops::TileRuns(const SCopy& copy, const std::function<bool(size_t)>& take) {
  std::vector<RECT> runs;
  std::vector<size_t> open;  // the runs reaching the row above
  for (LONG row = 0; row < copy.tiles.cy; ++row) {
    std::vector<size_t> reaching;
    for (LONG column = 0; column < copy.tiles.cx;) {
      if (!take(static_cast<size_t>(row * copy.tiles.cx + column))) {
        ++column;
        continue;
      }
      LONG end = column;
      while (end < copy.tiles.cx && take(static_cast<size_t>(row * copy.tiles.cx + end))) ++end;
      RECT run = TileAt(column, row, copy.pixels.size);
      run.right = TileAt(end - 1, row, copy.pixels.size).right;
      const auto above = std::find_if(open.begin(), open.end(), [&](size_t i) {
        return runs[i].left == run.left && runs[i].right == run.right;
      });
      if (above != open.end()) {
        runs[*above].bottom = run.bottom;
        reaching.push_back(*above);
      } else {
        reaching.push_back(runs.size());
        runs.push_back(run);
      }
      column = end;
    }
    open = std::move(reaching);
  }
  return runs;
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
    const RECT area = Offset(*copy.marked, -copy.screen.left, -copy.screen.top);
    copy.marked.reset();
    // Where the window draws nothing the copy is read when it draws there, if ever.
    for (LONG row = area.top / kTile; row <= (area.bottom - 1) / kTile; ++row) {
      for (LONG column = area.left / kTile; column <= (area.right - 1) / kTile; ++column) {
        const size_t tile = static_cast<size_t>(row * copy.tiles.cx + column);
        if (!copy.drawn[tile]) copy.fresh[tile] = false;
      }
    }
    std::vector<RECT> reads;
    for (const RECT& run : TileRuns(copy, [&](size_t tile) { return copy.drawn[tile]; })) {
      if (const std::optional<RECT> part = Overlap(run, area)) {
        reads.push_back(Offset(*part, copy.screen.left, copy.screen.top));
      }
    }
    if (reads.empty()) continue;
    ReadBelow(x, copy, reads, stack);
    changed.push_back(x);
  }
  m_drawn.clear();
  return changed;
}

void CX11Backdrops::ReadBelow(Window x, SCopy& copy, const std::vector<RECT>& areas, const std::vector<Window>& stack) {
  for (const RECT& screen : areas) {
    for (LONG y = screen.top; y < screen.bottom; ++y) {
      uint32_t* row = copy.pixels.pixels.data() + static_cast<size_t>(y - copy.screen.top) * copy.pixels.size.cx;
      std::fill(row + (screen.left - copy.screen.left), row + (screen.right - copy.screen.left), 0xFF000000u);
    }
  }
  // Windows the server does not keep apart show only where nothing covers them: the copy stays black.
  XWindowAttributes rootAttributes{};
  if (!m_readable || !XGetWindowAttributes(m_display, m_root, &rootAttributes)) return;
  const RECT onScreen{0, 0, rootAttributes.width, rootAttributes.height};
  const Window top = TopOf(x);
  std::map<Window, SLooked> looked;
  for (const RECT& screen : areas) {
    const std::optional<RECT> wanted = Overlap(screen, onScreen);
    if (!wanted) continue;
    const std::vector<SBelow> shown = ShownBelow(top, *wanted, stack, looked);
    for (auto below = shown.rbegin(); below != shown.rend(); ++below) {
      XImage* image = XGetImage(m_display, below->window, static_cast<int>(below->shown.left - below->origin.x),
                                static_cast<int>(below->shown.top - below->origin.y),
                                static_cast<unsigned>(below->shown.right - below->shown.left),
                                static_cast<unsigned>(below->shown.bottom - below->shown.top), AllPlanes, ZPixmap);
      if (!image) continue;
      if (below->parts.size() == 1 && SameRect(below->parts.front(), below->shown)) {
        CopyXImage(*image, copy.pixels,
                   POINT{below->shown.left - copy.screen.left, below->shown.top - copy.screen.top});
      } else {
        CopyParts(*image, below->shown, below->parts, copy);
      }
      XDestroyImage(image);
    }
  }
}

const CX11Backdrops::SLooked& CX11Backdrops::LookAt(Window below, std::map<Window, SLooked>& looked) {
  const auto known = looked.find(below);
  if (known != looked.end()) return known->second;
  SLooked& look = looked[below];
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(m_display, below, &attributes) || attributes.map_state != IsViewable ||
      attributes.c_class == InputOnly) {
    return look;
  }
  look.shows = true;
  look.origin = POINT{attributes.x + attributes.border_width, attributes.y + attributes.border_width};
  look.inner = RECT{look.origin.x, look.origin.y, look.origin.x + attributes.width, look.origin.y + attributes.height};
  Bool boundingShaped = False;
  Bool clipShaped = False;
  int x = 0, y = 0, xClip = 0, yClip = 0;
  unsigned width = 0, height = 0, widthClip = 0, heightClip = 0;
  if (!XShapeQueryExtents(m_display, below, &boundingShaped, &x, &y, &width, &height, &clipShaped, &xClip, &yClip,
                          &widthClip, &heightClip) ||
      !boundingShaped) {
    return look;
  }
  // A see-through window is cut to the pixels it draws; what it holds beside them was never drawn, since drawing
  // is clipped to the shape, and must not stand for what the screen shows there.
  int count = 0;
  int ordering = 0;
  XRectangle* rectangles = XShapeGetRectangles(m_display, below, ShapeBounding, &count, &ordering);
  look.shape.emplace();
  for (int i = 0; i < count; ++i) {
    const XRectangle& r = rectangles[i];
    look.shape->push_back(RECT{look.origin.x + r.x, look.origin.y + r.y, look.origin.x + r.x + r.width,
                               look.origin.y + r.y + r.height});
  }
  if (rectangles) XFree(rectangles);
  return look;
}

// Front to back from just under `top`: a window whose whole rectangle shows over all of `wanted` hides every window
// beneath it there, so those are never asked about nor read. A slide show under a bar is the usual one, with the
// frame, the office's document and the desktop under it.
std::vector<CX11Backdrops::SBelow> CX11Backdrops::ShownBelow(Window top, const RECT& wanted,
                                                             const std::vector<Window>& stack,
                                                             std::map<Window, SLooked>& looked) {
  std::vector<SBelow> shown;
  auto end = std::find(stack.begin(), stack.end(), top);
  for (auto at = std::make_reverse_iterator(end); at != stack.rend(); ++at) {
    const SLooked& look = LookAt(*at, looked);
    if (!look.shows) continue;
    const std::optional<RECT> read = Overlap(look.inner, wanted);
    if (!read) continue;
    std::vector<RECT> parts;
    if (!look.shape) parts.push_back(*read);
    for (const RECT& part : look.shape.value_or(std::vector<RECT>{})) {
      if (const std::optional<RECT> inside = Overlap(part, *read)) parts.push_back(*inside);
    }
    if (parts.empty()) continue;
    const bool hidesTheRest = parts.size() == 1 && SameRect(parts.front(), *read) && SameRect(*read, wanted);
    shown.push_back(SBelow{*at, look.origin, *read, std::move(parts)});
    if (hidesTheRest) break;
  }
  return shown;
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
