// Toolkit windows on the X display of the window layer (platform/win/x11_display.h).
#pragma once

#include "platform/dui/window_backend.h"

namespace DuiLib {

class CX11Backend : public IWindowBackend {
 public:
  const wchar_t* Name() const override { return L"x11"; }
  // The X window showing that window, or 0.
  unsigned long XWindowOf(HWND window) const;
};

}  // namespace DuiLib
