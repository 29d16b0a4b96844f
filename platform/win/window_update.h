// Invalid areas and the paint messages they lead to. Invalidating a window
// posts it one WM_PAINT (however often it is invalidated before that arrives);
// when it arrives, a non-client area waiting for paint hears WM_NCPAINT first.
// BeginPaint (platform/gfx) takes the invalid area, sending WM_ERASEBKGND when
// it was invalidated with erasing; a window whose procedure leaves WM_PAINT to
// DefWindowProc is validated there. Showing, resizing and framing a window
// invalidate it whole, non-client area included.
#pragma once

#include "platform/win/window.h"

struct HRGN__;
using HRGN = HRGN__*;

inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT RDW_NOFRAME = 0x0800;

// `rect` in client coordinates; null: the whole client area.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
// FALSE when nothing is invalid; `rect` (client coordinates) may be null.
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
// Paints now (WM_NCPAINT, then WM_PAINT) what is invalid.
BOOL UpdateWindow(HWND window);
// The region is taken as its bounding box only when `rect` is null and the
// drawing layer gives one; without either the whole window is meant.
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);

namespace orva::win {

// Runs before a WM_PAINT is handed to its window: the pending WM_NCPAINT goes first.
void PrepareToPaint(HWND window);
// What BeginPaint paints: the invalid area in client coordinates and whether
// it is to be erased; the window is valid afterwards. False when nothing is invalid.
bool TakeUpdate(HWND window, RECT& area, bool& erase);

}  // namespace orva::win
