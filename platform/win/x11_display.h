// Windows as X windows. Every window of the layer gets an X window the size of
// its whole window rectangle, a child window an X child window of its parent's
// at its place in the parent's client area, so foreign windows can be embedded
// into any of them. X windows carry the window class as WM_CLASS and the
// title as WM_NAME/_NET_WM_NAME, and ask the window manager for no decoration:
// the window layer draws every non-client area itself.
//
// Under a window manager: its close request becomes WM_CLOSE, every move or
// resize it or the user makes (any configure notice that is not the echo of
// the layer's own request) becomes WM_ORVA_DISPLAYRESIZED, which the window
// follows to where the server last reported it (LastReportedPlace), minimising and
// maximising are asked of it, a frameless window covering a monitor asks
// it for full screen there, and the foreground window is activated through it
// (without one, it is raised and given the input focus itself).
//
// One connection carries the requests (under a lock) and the events; a reader
// thread turns pointer events into raw pointer messages (pointer_input.h), keys
// into WM_KEYDOWN/WM_SYSKEYDOWN (Alt held) for the focused window and what they
// type, through the X input method (x11_input_method.h), into WM_CHAR, and
// exposure into presenting the last frame again, or into a fresh paint when
// the window has another size by now. The reader stops and the connection
// closes when the display is destroyed. Monitors come from XRandR. A window
// with per-pixel alpha or a fading one shows as x11_alpha.h says: blended by
// a compositing manager where one runs, else composed over what lies below it
// (x11_backdrops.h). A top-most tool window, and a top-most window it owns, is
// no window the window manager places: it stays over every other program's
// windows (a full-screen slide show too) and takes no keyboard from them. Files
// dragged onto a window by another program arrive as WM_DROPFILES
// (x11_drop_target.h).
#pragma once

#include <memory>

#include "platform/win/display.h"

namespace orva::win {

struct SWindowRecord;

class CX11Display : public IDisplay {
 public:
  // Null when the display cannot be opened.
  static std::unique_ptr<CX11Display> Open();
  ~CX11Display() override;

  const wchar_t* Name() const override { return L"x11"; }
  void Attach(HWND window) override;
  void Detach(HWND window) override;
  void Place(HWND window) override;
  void Show(HWND window, bool visible) override;
  void ShowState(HWND window, DWORD state) override;
  void Retitle(HWND window) override;
  void Reparent(HWND window) override;
  void Restack(HWND window) override;
  void Activate(HWND window) override;
  void SetOpacity(HWND window, BYTE alpha) override;
  void SetIcon(HWND window, const std::vector<uint32_t>& argb, SIZE size) override;
  void Present(HWND window, const uint32_t* pixels, SIZE size, const RECT& changed) override;
  std::vector<SMonitor> Monitors() const override;
  bool QueryPointer(POINT& position, bool& leftButtonDown) const override;
  unsigned long NativeWindow(HWND window) const override;
  SFrame Frame(HWND window) const override;
  bool ReadScreen(const RECT& area, SFrame& frame) const override;
  void AcceptFiles(HWND topLevel, bool accept) override;
  bool LastReportedPlace(HWND window, RECT& place) const override;
  bool BlendsWindows() const override;

  struct State;

 private:
  explicit CX11Display(std::unique_ptr<State> state);
  void TakeFittingVisual(HWND window, const SWindowRecord& record);
  void PlaceForMapping(unsigned long x, const RECT& place);
  std::unique_ptr<State> m_state;
};

}  // namespace orva::win
