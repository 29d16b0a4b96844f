// Layered windows: a window with WS_EX_LAYERED shows with a constant alpha
// (SetLayeredWindowAttributes) or with the per-pixel alpha of the picture
// UpdateLayeredWindow (platform/gfx) gave it. Captures and the display apply both.
#pragma once

#include <vector>

#include "platform/win/window.h"

inline constexpr DWORD LWA_COLORKEY = 0x00000001;
inline constexpr DWORD LWA_ALPHA = 0x00000002;
inline constexpr DWORD ULW_COLORKEY = 0x00000001;
inline constexpr DWORD ULW_ALPHA = 0x00000002;
inline constexpr DWORD ULW_OPAQUE = 0x00000004;

// FALSE for a window without WS_EX_LAYERED; only LWA_ALPHA changes what shows.
BOOL SetLayeredWindowAttributes(HWND window, DWORD colorKey, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND window, DWORD* colorKey, BYTE* alpha, DWORD* flags);

namespace orva::win {

// Marks whether the window's presented frame carries its shape in its alpha.
void SetPerPixelAlpha(HWND window, bool perPixel);
// A see-through layer over another window (a drawing panel over a show): per-pixel alpha where the screen
// shows translucent pixels over what lies below, so what lies below shows and the layer takes the pointer
// wherever it is faintly drawn. Off-screen it stays a plain window, every pixel its own.
void SetSeeThroughWhereBlended(HWND window);
// The constant alpha the window shows with, layered or not (toolkit windows fade this way).
void SetWindowOpacity(HWND window, BYTE alpha);
// The part of the window that shows (SetWindowRgn), as rectangles in window
// coordinates; null: all of it.
void SetWindowShape(HWND window, const std::vector<RECT>* rectangles);

}  // namespace orva::win
