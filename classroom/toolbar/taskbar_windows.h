// The desktop's task bar ("Shell_TrayWnd" and the start "Button") hidden
// while the tool bar covers a show of the presentation host. What was hidden
// is shown again when the bar closes (the frame closes it at the show's end
// and at the program's exit) and when the object goes, whichever comes
// first, so a show that ends in any way leaves the desktop its task bar.
#pragma once

#include <vector>

#include "platform/win/win_types.h"

class CTaskbarWindows {
 public:
  CTaskbarWindows() = default;
  ~CTaskbarWindows() { Restore(); }
  CTaskbarWindows(const CTaskbarWindows&) = delete;
  CTaskbarWindows& operator=(const CTaskbarWindows&) = delete;

  // Hides the visible task bar windows without waiting for them.
  void Hide();
  // Shows again the windows Hide hid; nothing the second time.
  void Restore();

 private:
  std::vector<HWND> m_hidden;
};
