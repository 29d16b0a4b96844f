// Painting windows. Every window has a canvas the size of its window rectangle,
// non-client area included, that its device contexts draw on: GetWindowDC
// covers the whole window, GetDC and BeginPaint the client area (with the
// client's top-left as 0,0). Releasing a context (ReleaseDC, EndPaint)
// presents the canvas on the display (platform/win/display.h), which shows it
// and keeps it for captures; children have canvases of their own and show
// over their parent. BeginPaint takes the window's invalid area (clipping to
// it), erases it with the class background and sends WM_ERASEBKGND when it was
// invalidated with erasing.
//
// Contexts belong to the thread that took them. A window's canvas goes when
// the window does.
#pragma once

#include "platform/gfx/gdi.h"
#include "platform/win/layered_window.h"
#include "platform/win/window_update.h"

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint;
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[32] = {};
};

inline constexpr UINT PW_CLIENTONLY = 0x1;
inline constexpr UINT PW_RENDERFULLCONTENT = 0x2;

// GetDC(NULL) lends a copy of the screen as it shows now (display.h
// CaptureScreen), from the primary monitor's top-left; what is drawn on it
// never reaches the screen.
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
// 1 when the context was the window's and has been presented, else 0.
int ReleaseDC(HWND window, HDC dc);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// The window takes the region over (and deletes it); null shows the whole window.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw);
// Moves, sizes and repaints a layered window from a source context; with
// ULW_ALPHA and AC_SRC_ALPHA the source's alpha is the window's shape.
BOOL UpdateLayeredWindow(HWND window, HDC screen, POINT* destination, SIZE* size, HDC source, POINT* sourcePoint,
                         COLORREF colorKey, BLENDFUNCTION* blend, DWORD flags);
// Draws the window as it shows (its children, region and opacity included) into the context at 0,0.
BOOL PrintWindow(HWND window, HDC dc, UINT flags);

namespace orva::gfx {

// Makes sure the window functions are in the table of built-in system
// modules (GetProcAddress of "USER32.DLL"); runs once at start-up anyway.
void RegisterWindowFunctions();

}  // namespace orva::gfx
