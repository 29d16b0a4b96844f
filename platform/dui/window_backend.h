// Where toolkit windows appear: the display of the window layer
// (platform/win/display.h), which shows every window, toolkit or not. The
// window layer already creates, places, shows and removes the windows there;
// the toolkit only presents what it painted and sets its windows' opacity.
// The program chooses once at start-up with ChooseWindowBackend; until then
// windows are off-screen.
#pragma once

#include "platform/win/pointer_input.h"
#include "platform/win/win_types.h"

namespace DuiLib {

// Posted by a display when the user resized the shown window; lParam holds
// the new width and height. The paint manager brings the window to that size.
inline constexpr UINT WM_APP_DUI_DISPLAYRESIZED = orva::win::WM_ORVA_DISPLAYRESIZED;

class IWindowBackend {
 public:
  virtual ~IWindowBackend() = default;
  virtual const wchar_t* Name() const = 0;
  // The window layer attaches, places, shows and detaches windows itself; these stay for callers of old.
  virtual void Attach(HWND, RECT) {}
  virtual void Detach(HWND) {}
  virtual void Move(HWND, RECT) {}
  virtual void Show(HWND, bool) {}
  virtual void SetOpacity(HWND window, BYTE alpha);
  // Top-down 32-bit pixels (premultiplied BGRA), width * height of them, of which only `changed` is new.
  virtual void Present(HWND window, const DWORD* pixels, SIZE size, const RECT& changed);
};

enum class BackendChoice { OffScreen, DisplayIfPresent };

// Returns the backend in use afterwards; asking for a display without one
// (or without DISPLAY set) leaves the off-screen backend.
IWindowBackend& ChooseWindowBackend(BackendChoice choice);
IWindowBackend& WindowBackend();

}  // namespace DuiLib
