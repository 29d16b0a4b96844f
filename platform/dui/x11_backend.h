// Top-level toolkit windows as X windows. Painting goes out on the window
// thread's own display connection; a reader thread with a second
// connection turns expose, pointer, key, focus and resize events into the
// window messages of the window layer and posts them to the window. The
// reader stops and both connections close when the backend is destroyed.
#pragma once

#include <memory>

#include "platform/dui/window_backend.h"

namespace DuiLib {

class CX11Backend : public IWindowBackend {
 public:
  // Null when the display cannot be opened.
  static std::unique_ptr<CX11Backend> Open();
  ~CX11Backend() override;

  const wchar_t* Name() const override { return L"x11"; }
  void Attach(HWND window, RECT screenRect) override;
  void Detach(HWND window) override;
  void Move(HWND window, RECT screenRect) override;
  void Show(HWND window, bool visible) override;
  void SetOpacity(HWND window, BYTE alpha) override;
  void Present(HWND window, const DWORD* pixels, SIZE size) override;
  // The X window showing that window, or 0.
  unsigned long XWindowOf(HWND window) const;

 private:
  struct State;
  explicit CX11Backend(std::unique_ptr<State> state);
  std::unique_ptr<State> m_state;
};

}  // namespace DuiLib
