// What lies under the see-through windows of the screen's own visual, for the
// screens where no compositing manager blends: such a window shows its
// translucent pixels over a copy of what lies under it, and the copy follows
// what the windows below draw, so a slide that turns under a drawing panel,
// or a frame repainted under a dimming shade, shows through as it changes.
//
// From the display's start the server keeps every top-level window's pixels
// apart from the screen (automatic redirection of the root's children: the
// screen looks the same; a compositing manager takes them over meanwhile), so
// the windows below stay readable where a see-through window covers them, and
// reports every drawing into them (damage). The copy of a window is read from
// the windows stacked below it, back to front, over black, each where its
// shape lets it show: a see-through window below shows its pixels composed
// over its own copy and lets what lies under it show beside them, so overlays
// stacked on overlays compose as the screen shows them; a drawing into one
// of them, or a change of what is stacked or where, marks the part of the
// copies it touches. The reader thread hands every event here first (Take)
// and, when none waits, reads the marked parts again (Refresh) and presents
// the windows whose copy changed over it again.
//
// Every call is made under the connection's request lock.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/win/display.h"

namespace orva::win {

class CX11Backdrops {
 public:
  explicit CX11Backdrops(Display* d);
  CX11Backdrops(const CX11Backdrops&) = delete;
  CX11Backdrops& operator=(const CX11Backdrops&) = delete;

  // Starts keeping the windows below readable, whether a compositing manager runs or not, so a window
  // that cannot take the alpha visual, or has not yet, still shows what lies below; again: nothing more.
  // Windows that overlap another program's at that moment read as the screen showed them until they draw again.
  void KeepWindowsReadable();
  // Whether the windows below are kept readable: the server has what it takes.
  bool Readable() const { return m_readable; }
  // A part of the window's frame as the window shows it: `area` (window pixels) and its pixels.
  struct SComposed {
    RECT area{};
    std::vector<uint32_t> pixels;  // of the screen's own visual, 0x00RRGGBB
  };
  // What the window `x` shows for `area` (window pixels) of its premultiplied frame: the frame at `opacity` over
  // what lies below; `perPixel`: the frame's alpha is its own, else the frame is opaque. Only the parts where a
  // per-pixel window draws, since its shape hides the rest: a show's tool layer over the whole monitor draws its
  // handles, arrows and pager, and composes and puts those alone, not the monitor.
  std::vector<SComposed> Compose(Window x, const SFrame& frame, const RECT& area, bool perPixel, BYTE opacity);
  void Forget(Window x);
  // True when the event was a drawing into a window or a change among the root's children.
  bool Take(const XEvent& event);
  // The see-through windows whose copy was read again since the last call.
  std::vector<Window> Refresh();

 private:
  // The copy is kept in tiles: only the tiles where the window draws are read and composed; the others are
  // left stale until it draws there.
  struct SCopy {
    RECT screen{};  // where the window was when the copy was read
    SFrame pixels;  // opaque straight ARGB, the window's size
    std::optional<RECT> marked;  // screen pixels to read again
    SIZE tiles{};   // columns and rows
    std::vector<bool> drawn;  // per tile: the window's last frame draws there
    std::vector<bool> fresh;  // per tile: the copy holds what lies below there
  };
  // A child of the root as one read of the copies asked the server, once.
  struct SLooked {
    bool shows = false;  // viewable, and of pixels, not input alone
    POINT origin{};      // of its inside, on the screen
    RECT inner{};
    std::optional<std::vector<RECT>> shape;  // its bounding shape on the screen, when it has one
  };
  struct SBelow {
    Window window;  // a child of the root
    POINT origin;   // of its inside, on the screen
    RECT shown;     // the screen pixels it shows in, at most
    std::vector<RECT> parts;  // of `shown`, where its shape lets it show
  };
  struct SDrawn {
    Window window;  // a child of the root
    RECT screen;
  };
  // The root's children, back to front.
  std::vector<Window> Stack();
  // The child of the root that holds `x` (a window manager's frame, or `x` itself).
  Window TopOf(Window x);
  std::optional<RECT> ScreenRect(Window x, SIZE size);
  void Mark(SCopy& copy, const RECT& screen);
  static std::vector<RECT> TileRuns(const SCopy& copy, const std::function<bool(size_t)>& take);
  // Reads the `areas` (screen pixels inside the copy) from the windows stacked below `x`.
  void ReadBelow(Window x, SCopy& copy, const std::vector<RECT>& areas, const std::vector<Window>& stack);
  const SLooked& LookAt(Window below, std::map<Window, SLooked>& looked);
  // The windows below `top` that show in `wanted` (on the screen), front to back.
  std::vector<SBelow> ShownBelow(Window top, const RECT& wanted, const std::vector<Window>& stack,
                                 std::map<Window, SLooked>& looked);
  static void CopyParts(XImage& image, const RECT& shown, const std::vector<RECT>& parts, SCopy& copy);
  void Watch(Window child);

  Display* m_display;
  Window m_root;
  int m_damageBase = -1;  // -1: the server cannot report drawings
  bool m_readable = false;
  std::map<Window, Damage> m_watched;
  std::map<Window, SCopy> m_copies;
  std::vector<SDrawn> m_drawn;
};

}  // namespace orva::win
