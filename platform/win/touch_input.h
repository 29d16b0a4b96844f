// Touch input as Win32 code reads it: a window registered for touch gets
// WM_TOUCH with the number of touch points in the low word of wParam and a
// handle in lParam, which GetTouchInputInfo reads (positions in hundredths of
// a screen pixel) and CloseTouchInputHandle (or DefWindowProc) frees. A
// display that reads touch from the screen, and tests through InjectTouch,
// feed the same path. UI thread of the window; a handle is read once per
// message.
#pragma once

#include <vector>

#include "platform/win/messages.h"
#include "platform/win/win_types.h"

using HTOUCHINPUT = HANDLE;

struct TOUCHINPUT {
  LONG x = 0;
  LONG y = 0;
  HANDLE hSource = nullptr;
  DWORD dwID = 0;
  DWORD dwFlags = 0;
  DWORD dwMask = 0;
  DWORD dwTime = 0;
  ULONG_PTR dwExtraInfo = 0;
  DWORD cxContact = 0;
  DWORD cyContact = 0;
};

inline constexpr DWORD TOUCHEVENTF_MOVE = 0x0001;
inline constexpr DWORD TOUCHEVENTF_DOWN = 0x0002;
inline constexpr DWORD TOUCHEVENTF_UP = 0x0004;
inline constexpr DWORD TOUCHEVENTF_PRIMARY = 0x0010;

BOOL RegisterTouchWindow(HWND window, DWORD flags);
BOOL UnregisterTouchWindow(HWND window);
BOOL IsTouchWindow(HWND window, DWORD* flags);
// `size` is sizeof(TOUCHINPUT); fewer records than the message carries are
// read as asked, more fail.
BOOL GetTouchInputInfo(HTOUCHINPUT input, UINT count, TOUCHINPUT* records, int size);
BOOL CloseTouchInputHandle(HTOUCHINPUT input);

namespace orva::win {

// Posts WM_TOUCH with these records to the window when it is registered for
// touch; a window that never asked reads them as gestures (gesture_input.h).
// False when no message came of them.
bool InjectTouch(HWND window, const std::vector<TOUCHINPUT>& records);

}  // namespace orva::win
