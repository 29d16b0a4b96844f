#include "platform/win/x11_display.h"

#include <X11/Xatom.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/drop_files.h"
#include "platform/win/office_windows.h"
#include "platform/win/utf8.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_table.h"
#include "platform/win/x11_display_state.h"

namespace orva::win {

void CX11Display::State::PutFrame(Window x, const SFrame& frame, const RECT& area, const SWindowRecord& record) {
  if (!x || frame.pixels.empty() || area.right <= area.left || area.bottom <= area.top) return;
  std::lock_guard guard(lock);
  const bool alpha = alphaWindows.contains(x);
  // A frame whose alpha means nothing is opaque on an alpha window. A see-through window of the screen's own
  // visual shows its frame over what lies below it; a compositing manager applies the opacity, if one runs.
  const bool blended = compositing->Runs();
  const bool seeThrough = record.IsTopLevel() && (record.perPixelAlpha || (record.opacity < 255 && !blended));
  if (!alpha && seeThrough) {
    for (const CX11Backdrops::SComposed& part :
         backdrops->Compose(x, frame, area, record.perPixelAlpha, blended ? 255 : record.opacity)) {
      PutPixels(x, false, part.pixels.data(), SIZE{part.area.right - part.area.left, part.area.bottom - part.area.top},
                POINT{0, 0}, part.area);
    }
  } else if (alpha && !record.perPixelAlpha) {
    const std::vector<uint32_t> opaque = OpaquePixels(frame, area);
    PutPixels(x, true, opaque.data(), SIZE{area.right - area.left, area.bottom - area.top}, POINT{0, 0}, area);
  } else {
    PutPixels(x, alpha, frame.pixels.data(), frame.size, POINT{area.left, area.top}, area);
  }
  XFlush(display);
}

// `area` of the window from `pixels` of `size`, its corner at `from`. Under the request lock.
void CX11Display::State::PutPixels(Window x, bool alpha, const uint32_t* pixels, SIZE size, POINT from,
                                   const RECT& area) {
  Display* d = display;
  const int screen = DefaultScreen(d);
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
}

bool CX11Display::State::WantsAlphaVisual(const SWindowRecord& record) {
  return alphaVisual.visual && (record.perPixelAlpha || (record.exStyle & WS_EX_LAYERED)) && compositing->Runs();
}

namespace {

constexpr long kEventMask = ExposureMask | PointerMotionMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask |
                            KeyReleaseMask | FocusChangeMask | StructureNotifyMask | LeaveWindowMask |
                            PropertyChangeMask;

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

// The place a top-level window asks the window manager for as it maps, the program's own choice.
void NameThePlace(Display* d, Window x, const RECT& place) {
  XSizeHints size{};
  size.flags = PPosition | PSize | USPosition;
  size.x = static_cast<int>(place.left);
  size.y = static_cast<int>(place.top);
  size.width = static_cast<int>(Extent(place.left, place.right));
  size.height = static_cast<int>(Extent(place.top, place.bottom));
  XSetWMNormalHints(d, x, &size);
}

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
      NameThePlace(d, x, place);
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
  // Asked before the new place: a window manager that takes a window out of full screen puts it back where it was
  // before, over a size asked first.
  if (record->IsTopLevel()) m_state->AskFullScreen(window, x);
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
}

// A window manager that let a full-screen window go put it back where it stood before it took it full screen, maybe
// on another monitor than the program has put it on since: shown again, the window asks for its own place, as it did
// when it was made. The caller holds the lock.
void CX11Display::PlaceForMapping(unsigned long x, const RECT& place) {
  auto placement = m_state->placements.find(x);
  if (placement == m_state->placements.end() || m_state->unmanaged.contains(x)) return;
  Display* d = m_state->display;
  const unsigned width = Extent(place.left, place.right);
  const unsigned height = Extent(place.top, place.bottom);
  NameThePlace(d, x, place);
  placement->second.asked = RECT{place.left, place.top, place.left + static_cast<LONG>(width),
                                 place.top + static_cast<LONG>(height)};
  placement->second.serial = NextRequest(d);
  XMoveResizeWindow(d, x, static_cast<int>(place.left), static_cast<int>(place.top), width, height);
}

void CX11Display::Show(HWND window, bool visible) {
  Window x = m_state->XOf(window);
  if (!x) return;
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  // A window that learnt it is see-through after its X window was made takes the fitting X window before it shows,
  // not at its first frame, which would put a new X window on the screen in place of the shown one.
  const bool shownAlready = [&] {
    std::lock_guard guard(m_state->lock);
    return m_state->mapped.contains(x);
  }();
  if (visible && record && record->IsTopLevel() && !shownAlready &&
      (record->perPixelAlpha || (record->exStyle & WS_EX_LAYERED))) {
    TakeFittingVisual(window, *record);
    x = m_state->XOf(window);
    if (!x) return;
  }
  if (visible && record && record->IsTopLevel()) m_state->AskFullScreen(window, x);
  std::lock_guard guard(m_state->lock);
  if (visible) {
    if (!shownAlready && record && record->IsTopLevel()) PlaceForMapping(x, NativePlace(*record));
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

}  // namespace orva::win
