// Timers fire from the loop of the thread that owns them (the window's thread,
// or the calling thread for timers without a window): when the thread asks for
// a message and a timer is due, it gets WM_TIMER, and DispatchMessage runs the
// timer procedure when one was given. A due timer yields one WM_TIMER however
// late the loop is; intervals below 10 ms are raised to 10 ms.
#pragma once

#include "platform/win/win_types.h"

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

inline constexpr UINT USER_TIMER_MINIMUM = 10;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT_PTR id);
