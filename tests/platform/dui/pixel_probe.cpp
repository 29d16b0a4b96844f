// Kept apart from the window code: the drawing layer's handle types and the
// window layer's are not meant to meet in one file.
#include <filesystem>
#include <string_view>
#include <vector>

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
  UINT count = 0;
  UINT size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  std::vector<Gdiplus::ImageCodecInfo> codecs(count);
  Gdiplus::GetImageEncoders(count, size, codecs.data());
  for (const Gdiplus::ImageCodecInfo& codec : codecs) {
    if (std::wstring_view(codec.MimeType) == L"image/png") bitmap.Save(file.wstring().c_str(), &codec.Clsid);
  }
}

}  // namespace orva::test
