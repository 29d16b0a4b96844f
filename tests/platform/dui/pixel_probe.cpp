// Kept apart from the window code: the drawing layer's handle types and the
// window layer's are not meant to meet in one file.
#include <filesystem>

#include "platform/gfx/gdiplus.h"

namespace orva::test {

DWORD PixelOf(const std::filesystem::path& picture, int x, int y) {
  Gdiplus::Bitmap bitmap(picture.wstring().c_str());
  Gdiplus::Color color;
  if (bitmap.GetLastStatus() != Gdiplus::Ok || bitmap.GetPixel(x, y, &color) != Gdiplus::Ok) return 0;
  return color.GetValue();
}

}  // namespace orva::test
