// Where windows are and how they stack: visibility, minimised and maximised
// states, rectangles, z-order among siblings (top-most windows in front of the
// others), the foreground window and the keyboard focus. There is no screen
// behind this layer; the state is what the calls set, and the notifications
// (WM_SHOWWINDOW, WM_WINDOWPOSCHANGING/CHANGED, WM_MOVE, WM_SIZE, WM_SETFOCUS,
// WM_KILLFOCUS) go to the window procedures as Win32 code expects them.
#pragma once

#include "platform/win/window.h"

// What WM_NCCALCSIZE carries with wParam TRUE: the new window rectangle in
// rgrc[0] (parent client coordinates), which the window turns into its client rectangle.
struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos = nullptr;
};

// What WM_GETMINMAXINFO carries: the maximised size and place, and the smallest
// and largest sizes the user may drag the window to.
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);

BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();
HWND SetFocus(HWND window);
HWND GetFocus();
// The keyboard state is shared by all threads of the process here, so
// attaching succeeds for any two threads that have message queues.
BOOL AttachThreadInput(DWORD attachFrom, DWORD attachTo, BOOL attach);
// The front-most visible popup that `window` owns, or `window` itself.
HWND GetLastActivePopup(HWND window);

namespace orva::win {

// Asks the window for its client area (WM_NCCALCSIZE) and keeps the answer.
void RecalcClientArea(HWND window);
// The sizes WM_GETMINMAXINFO settles for the window, starting from the screen's.
MINMAXINFO MinMaxInfoOf(HWND window);
// Moves the window to the place a display reported for it (WM_ORVA_DISPLAYRESIZED),
// unless it is there already: placing it on its own rectangle would echo back.
void FollowDisplayPlace(HWND window, WPARAM position, LPARAM size);
// True while this thread moves the window to where its display put it: the display is told nothing of that move, the
// window being there already (the windows that follow it in the move are told as ever).
bool FollowingDisplayPlace(HWND window);
// The window's display took it out of its maximised state (WM_ORVA_DISPLAYRESTORED): it is restored where it is,
// and told so by its size notice.
void FollowDisplayRestore(HWND window);

}  // namespace orva::win
