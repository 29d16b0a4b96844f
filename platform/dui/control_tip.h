// The tooltip a control shows when the pointer rests on it: one tracking
// tooltip window per toolkit window, made on first use, placed just below the
// pointer, hidden when the pointer moves to another control, leaves, or
// presses. UI thread of the owning window.
#pragma once

#include <string>

#include "platform/win/win_types.h"

namespace DuiLib {

class CControlTip {
 public:
  CControlTip() = default;
  ~CControlTip();
  CControlTip(const CControlTip&) = delete;
  CControlTip& operator=(const CControlTip&) = delete;

  // `at` is the resting pointer in screen coordinates.
  void Show(HWND owner, const std::wstring& text, POINT at);
  void Hide();
  HWND Window() const { return m_hTip; }

 private:
  HWND m_hTip = nullptr;
  HWND m_hOwner = nullptr;
  bool m_bShown = false;
};

}  // namespace DuiLib
