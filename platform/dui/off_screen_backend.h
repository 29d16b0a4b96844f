// Windows that only paint into their bitmaps; nothing is shown anywhere.
#pragma once

#include "platform/dui/window_backend.h"

namespace DuiLib {

class COffScreenBackend : public IWindowBackend {
 public:
  const wchar_t* Name() const override { return L"off-screen"; }
  void Attach(HWND, RECT) override {}
  void Detach(HWND) override {}
  void Move(HWND, RECT) override {}
  void Show(HWND, bool) override {}
  void SetOpacity(HWND, BYTE) override {}
  void Present(HWND, const DWORD*, SIZE) override {}
};

}  // namespace DuiLib
