// The two colour conventions the program speaks, and the one place that
// converts between them. A GDI colour (COLORREF) is 0x00BBGGRR; a GDI+ and
// skin colour (ARGB) is 0xAARRGGBB.
#pragma once

#include "platform/win/win_types.h"

using COLORREF = DWORD;
using ARGB = DWORD;

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

namespace orva::gfx {

constexpr ARGB ArgbFromColorRef(COLORREF c, BYTE alpha = 0xFF) {
  return (static_cast<ARGB>(alpha) << 24) | (static_cast<ARGB>(GetRValue(c)) << 16) |
         (static_cast<ARGB>(GetGValue(c)) << 8) | GetBValue(c);
}

// The alpha is dropped: a GDI colour has none.
constexpr COLORREF ColorRefFromArgb(ARGB argb) {
  return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
}

}  // namespace orva::gfx
