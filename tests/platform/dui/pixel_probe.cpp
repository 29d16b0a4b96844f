// Kept apart from the window code: the drawing layer's handle types and the
// window layer's are not meant to meet in one file.
#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/dui/png_writer.h"
#include "tests/platform/dui/ink.h"
#include "platform/gfx/gdiplus.h"

namespace orva::test {

DWORD PixelOf(const std::filesystem::path& picture, int x, int y) {
  Gdiplus::Bitmap bitmap(picture.wstring().c_str());
  Gdiplus::Color color;
  if (bitmap.GetLastStatus() != Gdiplus::Ok || bitmap.GetPixel(x, y, &color) != Gdiplus::Ok) return 0;
  return color.GetValue();
}

SInk InkOf(const std::filesystem::path& picture, const RECT& box) {
  Gdiplus::Bitmap bitmap(picture.wstring().c_str());
  SInk ink;
  if (bitmap.GetLastStatus() != Gdiplus::Ok) return ink;
  // The dot of an "i" stands a row or two above its letter; lines stand further apart.
  constexpr int kGapBetweenLines = 3;
  int blankRows = kGapBetweenLines;
  for (int y = box.top; y < box.bottom; ++y) {
    bool rowHasInk = false;
    for (int x = box.left; x < box.right; ++x) {
      Gdiplus::Color color;
      if (bitmap.GetPixel(x, y, &color) != Gdiplus::Ok || color.GetG() > 0x80) continue;
      rowHasInk = true;
      const int column = x - box.left;
      if (ink.left < 0 || column < ink.left) ink.left = column;
      ink.right = std::max(ink.right, column);
    }
    if (rowHasInk && blankRows >= kGapBetweenLines) ++ink.bands;
    blankRows = rowHasInk ? 0 : blankRows + 1;
  }
  return ink;
}

}  // namespace orva::test

namespace orva::test {

void WriteCornerPicture(const std::filesystem::path& file) {
  Gdiplus::Bitmap bitmap(6, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      bool corner = (x < 2 || x >= 4) && (y < 2 || y >= 4);
      bitmap.SetPixel(x, y, Gdiplus::Color(corner ? 0xFFFF0000 : 0xFF0000FF));
    }
  }
  DuiLib::WritePng(bitmap, file.wstring().c_str());
}

}  // namespace orva::test
