// Where top-level toolkit windows appear: off-screen (every window only
// paints into its bitmap; always there) or on an X display. The program
// chooses once at start-up with ChooseWindowBackend; until then windows are
// off-screen. Calls come from the window's thread; a backend that reads input
// on a thread of its own hands it over as posted window messages.
#pragma once

#include "platform/win/win_types.h"

namespace DuiLib {

// Posted by a display backend when the user resized the shown window; lParam
// holds the new width and height. The paint manager brings the window to that size.
inline constexpr UINT WM_APP_DUI_DISPLAYRESIZED = 0x0400 + 0x3E2;

class IWindowBackend {
 public:
  virtual ~IWindowBackend() = default;
  virtual const wchar_t* Name() const = 0;
  virtual void Attach(HWND window, RECT screenRect) = 0;
  virtual void Detach(HWND window) = 0;
  virtual void Move(HWND window, RECT screenRect) = 0;
  virtual void Show(HWND window, bool visible) = 0;
  virtual void SetOpacity(HWND window, BYTE alpha) = 0;
  // Top-down 32-bit pixels (premultiplied BGRA), width * height of them.
  virtual void Present(HWND window, const DWORD* pixels, SIZE size) = 0;
};

enum class BackendChoice { OffScreen, DisplayIfPresent };

// Returns the backend in use afterwards; asking for a display without one
// (or without DISPLAY set) leaves the off-screen backend.
IWindowBackend& ChooseWindowBackend(BackendChoice choice);
IWindowBackend& WindowBackend();

}  // namespace DuiLib
