// Reading drawn pixels back in the tests: one pixel, or how many pixels of a
// region differ from the background.
#pragma once

#include <cstdlib>

#include "platform/gfx/bitmap.h"

namespace orva::test {

inline Gdiplus::ARGB PixelAt(const Gdiplus::Bitmap& bitmap, int x, int y) {
  Gdiplus::Color color;
  EXPECT_EQ(bitmap.GetPixel(x, y, &color), Gdiplus::Ok) << x << "," << y;
  return color.GetValue();
}

// Pixels in the rectangle whose colour is more than `tolerance` away from `background` in any channel.
inline int InkIn(const Gdiplus::Bitmap& bitmap, const Gdiplus::Rect& area, Gdiplus::ARGB background,
                 int tolerance = 40) {
  int ink = 0;
  for (int y = area.Y; y < area.GetBottom(); ++y) {
    for (int x = area.X; x < area.GetRight(); ++x) {
      Gdiplus::Color c;
      bitmap.GetPixel(x, y, &c);
      Gdiplus::Color b(background);
      if (std::abs(c.GetA() - b.GetA()) > tolerance || std::abs(c.GetR() - b.GetR()) > tolerance ||
          std::abs(c.GetG() - b.GetG()) > tolerance || std::abs(c.GetB() - b.GetB()) > tolerance) {
        ++ink;
      }
    }
  }
  return ink;
}

}  // namespace orva::test
