// Drawing on a window and reading its own pixels back, for the tests that
// compare what a window holds with what its display shows.
#pragma once

#include <vector>

#include "platform/gfx/gdi.h"
#include "platform/gfx/window_dc.h"

namespace orva::test {

inline void DrawPenLine(HDC dc, POINT from, POINT to, int width, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, width, colour);
  HGDIOBJ previous = SelectObject(dc, pen);
  MoveToEx(dc, from.x, from.y, nullptr);
  LineTo(dc, to.x, to.y);
  SelectObject(dc, previous);
  DeleteObject(pen);
}

// The window's pixels, non-client area included, top row first; reading presents nothing.
inline std::vector<COLORREF> WindowPixels(HWND window, SIZE size) {
  std::vector<COLORREF> pixels;
  HDC dc = GetWindowDC(window);
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  ReleaseDC(window, dc);
  return pixels;
}

}  // namespace orva::test
