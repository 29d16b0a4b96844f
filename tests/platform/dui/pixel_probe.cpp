// Kept apart from the window code: the drawing layer's handle types and the
// window layer's are not meant to meet in one file.
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/dui/png_writer.h"
#include "platform/gfx/gdiplus.h"

namespace orva::test {

DWORD PixelOf(const std::filesystem::path& picture, int x, int y) {
  Gdiplus::Bitmap bitmap(picture.wstring().c_str());
  Gdiplus::Color color;
  if (bitmap.GetLastStatus() != Gdiplus::Ok || bitmap.GetPixel(x, y, &color) != Gdiplus::Ok) return 0;
  return color.GetValue();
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
