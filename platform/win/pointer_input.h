// Pointer and mouse state of the window layer: what a display reads from its
// pointer reaches the window's thread as a raw pointer message, which the
// window's own GetMessage/PeekMessage turns into the message Win32 code
// expects: WM_NCHITTEST first, then the non-client message (WM_NCMOUSEMOVE,
// WM_NCLBUTTONDOWN ... with the hit code and screen coordinates) or the client
// one (client coordinates) for the window under the pointer, or always the
// client message for the window that holds the capture. Leaving a tracked
// window (or its client or non-client part) posts WM_MOUSELEAVE or
// WM_NCMOUSELEAVE; resting on it posts WM_MOUSEHOVER or WM_NCMOUSEHOVER once.
#pragma once

#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/win_types.h"

inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_NCRBUTTONUP = 0x00A5;
inline constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
inline constexpr LRESULT HTTRANSPARENT = -1;
inline constexpr LRESULT HTSYSMENU = 3;
inline constexpr LRESULT HTMINBUTTON = 8;
inline constexpr LRESULT HTMAXBUTTON = 9;
inline constexpr LRESULT HTCLOSE = 20;
inline constexpr LRESULT HTBORDER = 18;

inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr int VK_RBUTTON = 0x02;

inline constexpr DWORD TME_HOVER = 0x00000001;
inline constexpr DWORD TME_LEAVE = 0x00000002;
inline constexpr DWORD TME_NONCLIENT = 0x00000010;
inline constexpr DWORD TME_QUERY = 0x40000000;
inline constexpr DWORD TME_CANCEL = 0x80000000;
inline constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = nullptr;
  DWORD dwHoverTime = 0;
};

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// Bit 0x8000 while the key or mouse button is down (keys: keyboard_input.h).
SHORT GetAsyncKeyState(int key);
UINT GetDoubleClickTime();

namespace orva::win {

// The message a display posts for a pointer event; wParam a EPointerEvent,
// lParam the screen point (x low, y high, each signed 16 bits).
inline constexpr UINT WM_ORVA_POINTER = 0x03F0;
// Posted by a display when the user or the window manager moved or resized a
// shown top-level window; wParam holds the new screen position (packed as a
// screen point), lParam the new width and height.
inline constexpr UINT WM_ORVA_DISPLAYRESIZED = 0x0400 + 0x3E2;
// Posted by a display when the window manager took a maximised top-level window out of that state on its own.
inline constexpr UINT WM_ORVA_DISPLAYRESTORED = 0x0400 + 0x3E3;

enum EPointerEvent : WPARAM {
  kPointerMove = 1,
  kPointerLeftDown,
  kPointerLeftUp,
  kPointerLeftDouble,
  kPointerRightDown,
  kPointerRightUp,
  kPointerWheelUp,
  kPointerWheelDown,
  kPointerLeave,  // the pointer left the window for no window of ours
};

LPARAM PackScreenPoint(POINT point);
POINT UnpackScreenPoint(LPARAM lParam);
// Turns a raw pointer message into the window message it stands for (WM_NULL
// when nothing is to be delivered); other messages are left alone.
void TranslatePointerMessage(MSG* msg);
// Drops capture and tracking that name a window going away.
void ForgetPointerWindow(HWND window);
// The window the pointer was last seen over, capture or not; null once it left them all.
HWND WindowUnderPointer();

}  // namespace orva::win
