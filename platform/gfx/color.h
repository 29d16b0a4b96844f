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

// Ink keeps ARGB throughout: strokes, views, the live pen and the eraser's
// pixel compare all read the same bytes. The pen tools and scripts name their
// colours in GDI order (0x00BBGGRR, which they call "0xRRGGBB"), so such a
// colour is turned once, where it comes in, into an ARGB colour without alpha;
// black becomes 0x000001 so that no pen is ever "no colour". Phone colours
// arrive already turned and must not come through here again.
constexpr ARGB InkColorFromToolColor(DWORD toolColor) {
  const COLORREF low = toolColor & 0xFFFFFF;
  return ArgbFromColorRef(low == 0 ? 1 : low, 0);
}

}  // namespace orva::gfx
