// The display every window of the window layer shows on: off-screen (windows
// only keep the frames they present, which captures compose) or an X display
// where each window is an X window and each child window an X child window
// of its parent's. The program chooses once at start-up with ChooseDisplay;
// until then, and whenever no display can be opened, windows are off-screen
// on one 1920x1080 screen (tests may choose another size).
//
// The window calls tell the display what changed (created, placed, shown,
// minimised, maximised, restored, retitled, reparented, restacked, destroyed);
// painting code presents a window's whole frame (non-client area included)
// after it drew, naming the part that changed when it knows it, so that a
// stroke of ink costs its own pixels and not the window's. Any thread may call in; a
// display that reads input does so on a thread of its own and hands pointer
// and key events to the window's thread as posted messages (pointer_input.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win/win_types.h"

namespace orva::win {

struct SMonitor {
  RECT rect;
  RECT work;
  bool primary = false;
};

// One presented frame: premultiplied BGRA pixels, top row first.
struct SFrame {
  SIZE size{};
  std::vector<uint32_t> pixels;
};

class IDisplay {
 public:
  virtual ~IDisplay() = default;
  virtual const wchar_t* Name() const = 0;
  virtual void Attach(HWND window) = 0;
  virtual void Detach(HWND window) = 0;
  virtual void Place(HWND window) = 0;
  virtual void Show(HWND window, bool visible) = 0;
  // The top-level window was minimised, maximised or restored: `state` is
  // WS_MINIMIZE, WS_MAXIMIZE or 0.
  virtual void ShowState(HWND window, DWORD state) = 0;
  virtual void Retitle(HWND window) = 0;
  virtual void Reparent(HWND window) = 0;
  // The window's place in front of or behind its siblings changed.
  virtual void Restack(HWND window) = 0;
  // The top-level window was made the foreground window: it comes to the
  // front and takes the keyboard, over the windows of other programs too
  // (a slide show covering the monitor), once it shows.
  virtual void Activate(HWND window) = 0;
  virtual void SetOpacity(HWND window, BYTE alpha) = 0;
  // The window's icon: straight (not premultiplied) ARGB pixels, top row first.
  virtual void SetIcon(HWND window, const std::vector<uint32_t>& argb, SIZE size) = 0;
  // `pixels` is the whole frame; only `changed` (frame pixels) differs from
  // what the same buffer presented last. A frame from another buffer or of
  // another size is taken whole, whatever `changed` says.
  virtual void Present(HWND window, const uint32_t* pixels, SIZE size, const RECT& changed) = 0;
  void Present(HWND window, const uint32_t* pixels, SIZE size) {
    Present(window, pixels, size, RECT{0, 0, size.cx, size.cy});
  }
  virtual std::vector<SMonitor> Monitors() const = 0;
  // The pointer on the screen, when the display knows it.
  virtual bool QueryPointer(POINT& position, bool& leftButtonDown) const = 0;
  // The native window showing `window`, 0 when there is none.
  virtual unsigned long NativeWindow(HWND window) const = 0;
  // The frame last presented for `window` (empty when none).
  virtual SFrame Frame(HWND window) const = 0;
  // The pixels the screen shows in `area` (screen coordinates), opaque, when
  // the display has a screen of its own to read; false leaves composing the
  // windows to CaptureScreen.
  virtual bool ReadScreen(const RECT& /*area*/, SFrame& /*frame*/) const { return false; }
  // Whether other programs may drop files on the top-level window: some
  // window of its tree accepts files (drop_files.h).
  virtual void AcceptFiles(HWND /*topLevel*/, bool /*accept*/) {}
  // Where the display last reported the top-level window (screen coordinates),
  // when it reports places of its own.
  virtual bool LastReportedPlace(HWND /*window*/, RECT& /*place*/) const { return false; }
  // Whether the screen shows a window's translucent pixels over what lies
  // below: blended by a compositing manager, or composed by the display over
  // what the windows below show. Off-screen only captures compose windows.
  virtual bool BlendsWindows() const { return false; }
};

enum class DisplayChoice { OffScreen, DisplayIfPresent };

// Switches every existing window over to the new display and returns it.
IDisplay& ChooseDisplay(DisplayChoice choice);
IDisplay& CurrentDisplay();
// The size of the off-screen monitor (1920x1080 until set), so code that lays
// itself out by the monitor can be shown other screens without a display.
void SetOffScreenMonitorSize(SIZE size);

// The X window id that shows `window` on an X display (an unsigned long
// Window), 0 off-screen or for an unknown window. Code embedding foreign
// windows (XEmbed) reparents them into this window.
unsigned long NativeWindowOf(HWND window);

// The window as it would show on a screen: its own frame with its visible
// children drawn over it, cut to its region, its opacity applied; pixels
// without per-pixel alpha count as opaque. Straight (unpremultiplied) ARGB.
SFrame CaptureWindow(HWND window);

// The screen's pixels in `area` as straight, opaque ARGB: what the display
// shows, or off-screen the visible top-level windows composed back to front
// over black.
SFrame CaptureScreen(const RECT& area);

}  // namespace orva::win
